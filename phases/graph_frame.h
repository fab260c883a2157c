#pragma once

namespace numerology {

// The life-calendar graph's frame on the screen, in pixels, bounds included:
// age 0 to 100 from left to right, level 0 to 270 (the digits 0 to 9, 30
// pixels a digit) from the bottom up.
inline constexpr int kGraphLeft = 50;
inline constexpr int kGraphRight = 550;
inline constexpr int kGraphTop = 40;
inline constexpr int kGraphBottom = 310;

}  // namespace numerology
