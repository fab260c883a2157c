#include "app/window_icon.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "tools/icon_image.h"

namespace numerology {
namespace {

// The window carries the icon that the package installs: the same drawing of
// the graph, pixel for pixel, opaque where the graph is.
TEST(WindowIcon, IsTheInstalledIconAtItsSize) {
  const IndexedImage icon = iconImage(iconGraph(), kWindowIconSize);
  ASSERT_EQ(icon.pixels.size() * 4, kWindowIconRgba.size());
  int opaque = 0;
  for (std::size_t at = 0; at < icon.pixels.size(); ++at) {
    const Rgba colour = icon.palette[icon.pixels[at]];
    const Rgba embedded{kWindowIconRgba[4 * at], kWindowIconRgba[4 * at + 1], kWindowIconRgba[4 * at + 2],
                        kWindowIconRgba[4 * at + 3]};
    ASSERT_EQ(embedded, colour) << "pixel " << at;
    opaque += embedded.alpha == 255 ? 1 : 0;
  }
  EXPECT_GT(opaque, kWindowIconSize) << "the graph shows in the icon";
}

}  // namespace
}  // namespace numerology
