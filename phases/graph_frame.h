#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "console/colours.h"

namespace numerology {

// The life-calendar graph's frame on the screen, in pixels, bounds included:
// age 0 to 100 from left to right, level 0 to 270 (the digits 0 to 9, 30
// pixels a digit) from the bottom up.
inline constexpr int kGraphLeft = 50;
inline constexpr int kGraphRight = 550;
inline constexpr int kGraphTop = 40;
inline constexpr int kGraphBottom = 310;

// The level of each decade of life, 1 to 10, in pixels above the base line.
using DecadeLevels = std::array<float, 11>;

namespace graph_frame {

// Age 10 years a decade.
inline constexpr int kDecadeWidth = 50;

inline constexpr std::uint16_t kSparseDashes = 0xC0C0;
inline constexpr std::uint16_t kDenseDashes = 0xCCCC;
inline constexpr std::uint16_t kRareDashes = 0xC000;

// The pixel row of a level. Only entries outside the digits give a level that
// is not a whole multiple of 30: it goes to the nearest row, and one far
// outside 0-270 is held to a bound that still lies off the screen, so that it
// converts to an int safely.
inline int levelY(float level) {
  constexpr float kFarOff = 10000;
  return kGraphBottom - static_cast<int>(std::lround(std::clamp(level, -kFarOff, kFarOff)));
}

// Rising or level segments are light red, falling ones blue; decade 1 starts
// on the base line and is white, so invisible, when its level is 0.
template <typename Canvas>
void drawSegments(Canvas& canvas, const DecadeLevels& level) {
  canvas.drawLine(kGraphLeft, kGraphBottom, kGraphLeft + kDecadeWidth, levelY(level[1]),
                  level[1] != 0 ? kLightRed : kWhite);
  for (std::size_t decade = 2; decade <= 10; ++decade) {
    const int x = kDecadeWidth * static_cast<int>(decade);
    const int colour = level[decade - 1] <= level[decade] ? kLightRed : kBlue;
    canvas.drawLine(x, levelY(level[decade - 1]), x + kDecadeWidth, levelY(level[decade]), colour);
  }
}

template <typename Canvas>
void drawHorizontalGrid(Canvas& canvas) {
  for (const int y : {280, 250, 220, 190}) {
    canvas.drawLine(kGraphLeft, y, kGraphRight, y, kLightGreen, kSparseDashes);
  }
  // Half-way between the digits 4 and 5.
  canvas.drawLine(kGraphLeft, 175, kGraphRight, 175, kYellow, kDenseDashes);
  for (const int y : {160, 130, 100, 70, 40}) {
    canvas.drawLine(kGraphLeft, y, kGraphRight, y, kLightGreen, kSparseDashes);
  }
}

template <typename Canvas>
void drawVerticalGrid(Canvas& canvas) {
  for (int x = kGraphLeft + kDecadeWidth / 2; x <= kGraphRight - kDecadeWidth / 2; x += kDecadeWidth / 2) {
    const bool decadeEnd = (x - kGraphLeft) % kDecadeWidth == 0;
    canvas.drawLine(x, kGraphBottom, x, kGraphTop, kLightGreen, decadeEnd ? kDenseDashes : kRareDashes);
  }
}

}  // namespace graph_frame

// The frame, white, the curve of the levels and the dashed grid over it, on
// anything that draws lines and boxes as the screen does: the Console, whose
// every drawing ends a step, or a bare Screen for the icon.
template <typename Canvas>
void drawGraphFrame(Canvas& canvas, const DecadeLevels& level) {
  canvas.drawFilledBox(kGraphLeft, kGraphBottom, kGraphRight, kGraphTop, 255);
  graph_frame::drawSegments(canvas, level);
  graph_frame::drawHorizontalGrid(canvas);
  graph_frame::drawVerticalGrid(canvas);
}

}  // namespace numerology
