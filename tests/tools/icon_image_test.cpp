#include <gtest/gtest.h>

#include <cstdint>

#include "card/reading_card.h"
#include "console/colours.h"
#include "tools/icon_image.h"

namespace numerology {
namespace {

TEST(IconImage, TheCurveRunsAcrossTheWholeIconAtEverySize) {
  const Screen& graph = runReading("", {1, 5, 0, 7, 1, 9, 8, 5}).lifeGraph.screen;
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const IndexedImage icon = iconImage(graph, size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const auto at = [&](int x, int y) { return icon.pixels[icon.offset(x, y)]; };
    EXPECT_EQ(icon.palette[at(0, 0)].alpha, 0) << size << ": the corners are transparent";
    EXPECT_EQ(icon.palette[at(size - 1, size - 1)].alpha, 0) << size;
    EXPECT_EQ(icon.palette[at(0, size / 2)].alpha, 255) << size << ": the graph spans the width";
    // Rising (light red) and falling (blue) segments both show, and no column
    // loses the curve where an icon pixel covers more than one screen column;
    // at 256 the grid's dashes cross the curve as they do on the screen.
    bool rises = false;
    bool falls = false;
    for (int x = 0; x < size; ++x) {
      bool curve = false;
      for (int y = 0; y < size; ++y) {
        rises = rises || at(x, y) == kLightRed;
        falls = falls || at(x, y) == kBlue;
        curve = curve || at(x, y) == kLightRed || at(x, y) == kBlue;
      }
      EXPECT_TRUE(curve || size == 256) << size << ": column " << x;
    }
    EXPECT_TRUE(rises && falls) << size;
  }
}

// A shape that a desktop or a browser cuts a maskable icon to keeps at least
// the circle of four fifths of its width: everything of the graph lies in
// it, on an opaque square.
TEST(IconImage, TheMaskableIconIsOpaqueWithTheGraphInsideTheSafeCircle) {
  const Screen& graph = runReading("", {1, 5, 0, 7, 1, 9, 8, 5}).lifeGraph.screen;
  for (const int size : {192, 512}) {
    const IndexedImage icon = maskableIconImage(graph, size);
    ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const std::uint8_t paper = icon.pixels[icon.offset(0, 0)];
    const double centre = size / 2.0;
    const double safeRadius = 0.4 * size;
    bool rises = false;
    bool falls = false;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::uint8_t pixel = icon.pixels[icon.offset(x, y)];
        ASSERT_EQ(icon.palette[pixel].alpha, 255) << size << ": " << x << "," << y;
        rises = rises || pixel == kLightRed;
        falls = falls || pixel == kBlue;
        if (pixel == paper) continue;
        const double dx = x + 0.5 - centre;
        const double dy = y + 0.5 - centre;
        EXPECT_LE(dx * dx + dy * dy, safeRadius * safeRadius) << size << ": " << x << "," << y;
      }
    }
    EXPECT_TRUE(rises && falls) << size;
  }
}

}  // namespace
}  // namespace numerology
