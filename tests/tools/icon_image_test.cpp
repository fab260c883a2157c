#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "card/reading_card.h"
#include "console/colours.h"
#include "tools/icon_image.h"

namespace numerology {
namespace {

// Every size the desktop's icon theme and the page's manifest ask for.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 192, 256, 512};

const Screen& typicalReadingGraph() {
  static const Screen graph = runReading("", {1, 5, 0, 7, 1, 9, 8, 5}).lifeGraph.screen;
  return graph;
}

Rgba colourAt(const IndexedImage& icon, int x, int y) { return icon.palette[icon.pixels[icon.offset(x, y)]]; }

// The icon draws only the graph's frame, from levels of its own: it must be
// what the program's own graph of that reading shows, pixel for pixel.
TEST(IconImage, IsTheProgramsGraphOfTheReadingAtEverySize) {
  EXPECT_EQ(kIconReadingLevels, runReading("", {1, 5, 0, 7, 1, 9, 8, 5}).state.decadeLevel);
  const Screen drawn = iconGraph();
  for (const int size : kIconSizes) {
    const IndexedImage icon = iconImage(drawn, size);
    const IndexedImage fromProgram = iconImage(typicalReadingGraph(), size);
    int differing = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) differing += colourAt(icon, x, y) == colourAt(fromProgram, x, y) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << size;
  }
}

TEST(IconImage, TheCurveRunsAcrossTheWholeIconAtEverySize) {
  const Screen graph = iconGraph();
  for (const int size : kIconSizes) {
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
    // from 256 up the grid's dashes cross the curve as they do on the screen.
    bool rises = false;
    bool falls = false;
    for (int x = 0; x < size; ++x) {
      bool curve = false;
      for (int y = 0; y < size; ++y) {
        rises = rises || at(x, y) == kLightRed;
        falls = falls || at(x, y) == kBlue;
        curve = curve || at(x, y) == kLightRed || at(x, y) == kBlue;
      }
      EXPECT_TRUE(curve || size >= 256) << size << ": column " << x;
    }
    EXPECT_TRUE(rises && falls) << size;
  }
}

// A maskable icon is cut to any shape that keeps the centred circle of four
// fifths of its width: it is opaque to the edges, and the graph lies wholly
// inside that circle.
TEST(IconImage, TheMaskableIconKeepsTheGraphInsideTheSafeCircle) {
  for (const int size : {192, 512}) {
    const IndexedImage icon = maskableIconImage(iconGraph(), size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    const double centre = size / 2.0;
    const double safeRadius = 0.4 * size;
    bool curveShows = false;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const Rgba colour = colourAt(icon, x, y);
        ASSERT_EQ(colour.alpha, 255) << size << ": " << x << "," << y;
        const std::uint8_t index = icon.pixels[icon.offset(x, y)];
        if (index == kWhite) continue;
        curveShows = curveShows || index == kLightRed || index == kBlue;
        EXPECT_LE(std::hypot(x + 0.5 - centre, y + 0.5 - centre), safeRadius) << size << ": " << x << "," << y;
      }
    }
    EXPECT_TRUE(curveShows) << size;
  }
}

}  // namespace
}  // namespace numerology
