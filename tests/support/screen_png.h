#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "console/screen/screen_png.h"

namespace numerology::testing {

using numerology::writeScreenPng;

// A picture as any reader of the PNG sees it: a colour and an alpha a pixel.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;
  friend bool operator==(const RgbaPicture&, const RgbaPicture&) = default;
};

// PNG files decoded by libpng, a reader independent of our writer. Throw
// std::runtime_error for a file that libpng cannot read.
RgbaPicture readPng(const std::string& path);
RgbaPicture decodePng(std::span<const std::uint8_t> bytes);

// The picture that a PNG of the image should decode to.
RgbaPicture asRgba(const IndexedImage& image);

// Where two pictures first differ, in words, or "" when they are the same.
std::string firstDifference(const RgbaPicture& actual, const RgbaPicture& expected);

}  // namespace numerology::testing
