#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen/screen.h"

namespace numerology {

struct Rgba {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A picture of palette indices, one byte a pixel, row by row from the top.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba> palette;  // at most 256 entries
  std::vector<std::uint8_t> pixels;

  std::size_t offset(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
};

// The 640x480 screen with its 16 palette entries as they show.
IndexedImage screenImage(const Screen& screen);

// The bytes of a PNG file of the picture: palette colour, the palette holding
// the entries that the pixels use, in the order of their indices, with as few
// bits a pixel as they need, and a transparency chunk when one of them is not
// opaque. A reader sees each pixel's colour as the picture has it; the
// indices may differ.
std::vector<std::uint8_t> encodePng(const IndexedImage& image);
// The same for the screen, without a copy of its pixels.
std::vector<std::uint8_t> encodeScreenPng(const Screen& screen);

// Writes the picture as a PNG file; throws std::runtime_error naming the path
// and the reason when it cannot.
void writePng(const IndexedImage& image, const std::string& path);
void writeScreenPng(const Screen& screen, const std::string& path);

}  // namespace numerology
