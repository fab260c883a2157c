/*
 * Keeps the picture as one palette index per pixel, beside a grid of text cells recording the
 * characters drawn. Points, lines and boxes end in paint, which stamps the cell it touches and
 * flags text drawn over; characters, clears and scrolls work on whole cells and stamp for
 * themselves. The stamps come from one rising counter and, except in markAllChanged, go only to
 * cells whose pixels differ, so old and new pixels are compared before the old ones are
 * overwritten.
 */
#include "console/screen/screen.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "console/screen/font.h"

namespace numerology {

namespace {

// The display colours that the 16 palette entries show after a reset: the
// standard 16-colour set, brown being dark yellow with its green at one-third.
constexpr std::array<int, kPaletteSize> kStandardPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

std::size_t offset(int x, int y) { return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x); }

bool onScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

// Wraps instead of rejecting: 17 becomes 1 and -1 becomes 15. The mask works because the palette
// size is a power of two.
std::uint8_t paletteIndex(int colour) { return static_cast<std::uint8_t>(colour & (kPaletteSize - 1)); }

// Used only inside assert, which vanishes under NDEBUG; the attribute keeps that build free of an
// unused warning.
[[maybe_unused]] constexpr bool isTextCell(int row, int column) {
  return row >= 1 && row <= kTextRows && column >= 1 && column <= kTextColumns;
}

std::size_t cellOffset(int row, int column) {
  return static_cast<std::size_t>(row - 1) * kTextColumns + static_cast<std::size_t>(column - 1);
}

constexpr int kTextLines = kTextRows * kCellHeight;

using CellLine = std::array<std::uint8_t, kCellWidth>;

// For each line of a glyph's bits, its eight pixels as 0xFF where inked and 0
// elsewhere, so that a line of text is drawn with one mask of the ink.
constexpr std::array<CellLine, 256> kGlyphLineMasks = [] {
  std::array<CellLine, 256> masks{};
  for (unsigned bits = 0; bits < masks.size(); ++bits) {
    for (unsigned bit = 0; bit < kCellWidth; ++bit) {
      masks[bits][bit] = ((bits >> (kCellWidth - 1 - bit)) & 1U) != 0 ? 0xFF : 0;
    }
  }
  return masks;
}();

// A cell's pixels, by the top left one: 16 lines of 8, each a screen's width
// after the one above.
bool sameCellPixels(const std::uint8_t* cell, const std::uint8_t* other) {
  for (std::size_t line = 0; line < kCellHeight; ++line) {
    if (std::memcmp(cell + line * kScreenWidth, other + line * kScreenWidth, kCellWidth) != 0) return false;
  }
  return true;
}

// Each line of a cell read as one word: a clear asks this of every cell.
bool cellIsBlank(const std::uint8_t* cell) {
  static_assert(kCellWidth == sizeof(std::uint64_t));
  // Palette index 0 is the blank one, so or-ing the lines together leaves zero only if no pixel is
  // inked.
  std::uint64_t inked = 0;
  for (std::size_t line = 0; line < kCellHeight; ++line) {
    std::uint64_t pixels = 0;
    std::memcpy(&pixels, cell + line * kScreenWidth, sizeof pixels);
    inked |= pixels;
  }
  return inked == 0;
}

}  // namespace

// Bits 0 to 2 add two-thirds of full blue, green and red, bits 3 to 5 one-third. Colour 20 has
// bits 4 and 2 set, giving red 0xAA, green 0x55, blue 0: brown.
Rgb displayColourRgb(int displayColour) {
  const int c = displayColour & (kDisplayColours - 1);
  auto channel = [c](int twoThirdsBit, int oneThirdBit) {
    return static_cast<std::uint8_t>(((c >> twoThirdsBit) & 1) * 0xAA + ((c >> oneThirdBit) & 1) * 0x55);
  };
  return Rgb{channel(2, 5), channel(1, 4), channel(0, 3)};
}

Screen::Screen() { resetPalette(); }

Screen::Screen(const Screen& other) : pixels_(other.pixels_), palette_(other.palette_), cells_(other.cells_) {}

// The change stamps are not copied and no cell is stamped here; markAllChanged is what stamps the
// whole picture.
Screen& Screen::operator=(const Screen& other) {
  pixels_ = other.pixels_;
  palette_ = other.palette_;
  cells_ = other.cells_;
  return *this;
}

std::array<Rgb, kPaletteSize> Screen::paletteRgb() const {
  std::array<Rgb, kPaletteSize> colours{};
  for (int index = 0; index < kPaletteSize; ++index) colours[static_cast<std::size_t>(index)] = rgb(index);
  return colours;
}

std::uint8_t Screen::pixel(int x, int y) const {
  assert(onScreen(x, y) && "pixel coordinates lie on the 640x480 screen");
  return pixels_[offset(x, y)];
}

void Screen::setPixel(int x, int y, int colour) {
  if (onScreen(x, y)) paint(x, y, paletteIndex(colour));
}

void Screen::paint(int x, int y, std::uint8_t colour) {
  std::uint8_t& pixel = pixels_[offset(x, y)];
  // Repainting the same colour is no change: the cell gets no stamp and its text does not count as
  // drawn over. The caller must have checked or clipped the coordinates.
  if (pixel == colour) return;
  pixel = colour;
  noteChange(y / kCellHeight, x / kCellWidth);
  if (y < kTextLines) cells_[cellOffset(y / kCellHeight + 1, x / kCellWidth + 1)].drawnOver = true;
}

const TextCell& Screen::cell(int row, int column) const {
  assert(isTextCell(row, column) && "text cells are 1-based");
  return cells_[cellOffset(row, column)];
}

void Screen::setPaletteEntry(int index, int displayColour) {
  // No cell is stamped, since the pixels hold indexes and stay as they are.
  palette_[paletteIndex(index)] = displayColour & (kDisplayColours - 1);
}

void Screen::resetPalette() { palette_ = kStandardPalette; }

std::uint64_t Screen::cellChangedAt(int band, int column) const {
  assert(band >= 0 && band < kBands && column >= 0 && column < kBandCells && "picture cells are 0-based");
  return changedAt_[static_cast<std::size_t>(band) * kBandCells + static_cast<std::size_t>(column)];
}

void Screen::noteChange(int band, int column) {
  changedAt_[static_cast<std::size_t>(band) * kBandCells + static_cast<std::size_t>(column)] = ++changeCount_;
}

void Screen::markAllChanged() {
  for (int band = 0; band < kBands; ++band) {
    for (int column = 0; column < kBandCells; ++column) noteChange(band, column);
  }
}

void Screen::clear() {
  for (int band = 0; band < kBands; ++band) {
    for (int column = 0; column < kBandCells; ++column) {
      if (!cellIsBlank(&pixels_[offset(column * kCellWidth, band * kCellHeight)])) noteChange(band, column);
    }
  }
  pixels_.fill(0);
  cells_.fill(TextCell{});
}

void Screen::drawCharacter(int row, int column, char32_t character, int colour) {
  assert(isTextCell(row, column) && "text cells are 1-based");
  const Glyph& glyph = glyphFor(character);
  const std::uint8_t ink = paletteIndex(colour);
  // The character is recorded as asked for, even where the font draws "?" instead. drawnOver
  // starts false because the loop below replaces the cell's whole background too, with index 0.
  cells_[cellOffset(row, column)] = TextCell{character, ink, false};
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  bool changed = false;
  for (int line = 0; line < kCellHeight; ++line) {
    const CellLine& mask = kGlyphLineMasks[glyph[static_cast<std::size_t>(line)]];
    CellLine glyphLine{};
    // The mask keeps the ink where the glyph is set: bits 0xC0 with ink 5 give 5, 5 and then six
    // zeros.
    for (std::size_t pixel = 0; pixel < kCellWidth; ++pixel) glyphLine[pixel] = mask[pixel] & ink;
    std::uint8_t* out = &pixels_[offset(left, top + line)];
    if (std::memcmp(out, glyphLine.data(), kCellWidth) != 0) changed = true;
    std::memcpy(out, glyphLine.data(), kCellWidth);
  }
  if (changed) noteChange(row - 1, column - 1);
}

void Screen::scrollTextUp() {
  // Each text cell takes the pixels of the one below it; those of the last row go blank.
  for (int band = 0; band < kTextRows; ++band) {
    for (int column = 0; column < kBandCells; ++column) {
      const int x = column * kCellWidth;
      const int y = band * kCellHeight;
      // This pass must finish before the move below, as it compares each cell with the still
      // unmoved one under it.
      const std::uint8_t* cell = &pixels_[offset(x, y)];
      const bool unchanged =
          band + 1 < kTextRows ? sameCellPixels(cell, &pixels_[offset(x, y + kCellHeight)]) : cellIsBlank(cell);
      if (!unchanged) noteChange(band, column);
    }
  }
  // Source and destination overlap, which memmove allows and memcpy does not. Pixel lines below
  // the text rows stay put.
  std::memmove(pixels_.data(), &pixels_[offset(0, kCellHeight)],
               static_cast<std::size_t>(kTextLines - kCellHeight) * kScreenWidth);
  std::fill(&pixels_[offset(0, kTextLines - kCellHeight)], &pixels_[offset(0, kTextLines)], 0);
  std::move(cells_.begin() + kTextColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kTextColumns, cells_.end(), TextCell{});
}

void Screen::drawLine(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern) {
  // The line runs from the point with the smaller x, a vertical one from the
  // second point: from (x2, y2) to (x1, y1), x never falling.
  if (x1 < x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x1 - x2;
  const int dy = std::abs(y1 - y2);
  const int stepY = y1 >= y2 ? 1 : -1;
  const bool xMajor = dx >= dy;
  const int major = xMajor ? dx : dy;
  const int minor = xMajor ? dy : dx;

  int x = x2;
  int y = y2;
  // Integer Bresenham: the sign of error tells whether the minor coordinate steps along with the
  // major one, and zero steps. From (0,0) to (3,1) error runs -1, 1, -3, -1, drawing (0,0), (1,0),
  // (2,1), (3,1). Both ends are included, so equal points draw one pixel.
  int error = 2 * minor - major;
  for (int i = 0; i <= major; ++i) {
    // The most significant bit governs the start pixel; the pattern repeats every 16.
    const auto bit = static_cast<unsigned>(15 - i % 16);
    // Pixels off the screen are dropped one by one while i goes on counting, so clipping never
    // shifts the pattern. 0xAAAA draws the even steps.
    if (((static_cast<unsigned>(pattern) >> bit) & 1U) != 0) setPixel(x, y, colour);
    if (error < 0) {
      error += 2 * minor;
    } else {
      if (xMajor) y += stepY;
      else ++x;
      error += 2 * minor - 2 * major;
    }
    if (xMajor) ++x;
    else y += stepY;
  }
}

void Screen::drawFilledBox(int x1, int y1, int x2, int y2, int colour) {
  // Corners may come in any order. Clipping gives paint the valid coordinates it needs; a box
  // wholly outside, such as x from 700 to 800, gets left 700 and right 639, and the loop draws
  // nothing.
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  const std::uint8_t ink = paletteIndex(colour);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) paint(x, y, ink);
  }
}

}  // namespace numerology
