#pragma once

namespace numerology {

// The palette entries that the program's screens draw in, by the names of the
// colours they show after setGraphicsMode.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

}  // namespace numerology
