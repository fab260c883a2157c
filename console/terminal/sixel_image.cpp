#include "console/terminal/sixel_image.h"

#include <cstddef>

namespace numerology {

namespace {

// A sixel character carries six pixels of one column, top pixel in bit 0.
constexpr int kBandHeight = 6;
constexpr char kSixelOffset = 63;
// From four repeats on, "!count" and the character are shorter than the run.
constexpr int kShortestRepeat = 4;

int percent(std::uint8_t channel) { return (channel * 100 + 127) / 255; }

std::string colourRegisters(const std::array<Rgb, kPaletteSize>& palette) {
  std::string registers;
  for (int index = 0; index < kPaletteSize; ++index) {
    const Rgb& colour = palette[static_cast<std::size_t>(index)];
    registers += '#' + std::to_string(index) + ";2;" + std::to_string(percent(colour.red)) + ';' +
                 std::to_string(percent(colour.green)) + ';' + std::to_string(percent(colour.blue));
  }
  return registers;
}

void appendRun(std::string& out, char sixel, int count) {
  if (count >= kShortestRepeat) {
    out += '!' + std::to_string(count) + sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// The pixels of one colour in one band: a sixel character for each column up
// to the last that holds the colour, run-length coded.
std::string colourRow(const SixelImage& image, int top, int colour) {
  std::string out;
  char run = 0;
  int count = 0;
  int pendingBlank = 0;
  for (int x = 0; x < image.width; ++x) {
    int bits = 0;
    for (int line = 0; line < kBandHeight && top + line < image.height; ++line) {
      if (image.at(x, top + line) == colour) bits |= 1 << line;
    }
    const char sixel = static_cast<char>(kSixelOffset + bits);
    if (bits == 0) {
      ++pendingBlank;
      continue;
    }
    // Blank columns before this one are written only now that something follows them.
    if (pendingBlank > 0) {
      if (count > 0) appendRun(out, run, count);
      appendRun(out, kSixelOffset, pendingBlank);
      count = 0;
      pendingBlank = 0;
    }
    if (count > 0 && sixel != run) {
      appendRun(out, run, count);
      count = 0;
    }
    run = sixel;
    ++count;
  }
  if (count > 0) appendRun(out, run, count);
  return out;
}

}  // namespace

SixelImage graphicsImage(const Screen& screen, const CellFrame& frame, int first, int last, CellSize cell) {
  SixelImage image;
  // Sizes from the terminal are bounded before they are multiplied.
  if (!isPlausibleCell(cell) || first < 1 || last < first || last > frame.rows) return image;
  const std::size_t width = std::size_t{kTextColumns} * static_cast<std::size_t>(cell.width);
  const std::size_t height = static_cast<std::size_t>(last - first + 1) * static_cast<std::size_t>(cell.height);
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.assign(width * height, SixelImage::kTransparent);
  for (int y = 0; y < image.height; ++y) {
    const int row = first + y / cell.height;
    const int pixelY = (row - 1) * kCellHeight + (y % cell.height) * kCellHeight / cell.height;
    for (int x = 0; x < image.width; ++x) {
      const int column = x / cell.width + 1;
      if (!frame.isGraphics(row, column)) continue;
      const int pixelX = (column - 1) * kCellWidth + (x % cell.width) * kCellWidth / cell.width;
      image.pixels[image.offset(x, y)] = screen.pixel(pixelX, pixelY);
    }
  }
  return image;
}

std::string encodeSixel(const SixelImage& image, const std::array<Rgb, kPaletteSize>& palette) {
  // Pixel aspect 1:1 and unset pixels left as they are; the raster attributes
  // give the exact size so that no band rounds the height up.
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(image.width) + ';' + std::to_string(image.height);
  out += colourRegisters(palette);
  for (int top = 0; top < image.height; top += kBandHeight) {
    bool firstColour = true;
    for (int colour = 0; colour < kPaletteSize; ++colour) {
      const std::string row = colourRow(image, top, colour);
      if (row.empty()) continue;
      // "$" goes back to the start of the band for the next colour.
      if (!firstColour) out += '$';
      out += '#' + std::to_string(colour) + row;
      firstColour = false;
    }
    if (top + kBandHeight < image.height) out += '-';
  }
  out += "\x1b\\";
  return out;
}

}  // namespace numerology
