#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace numerology {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kPaletteSize = 16;
constexpr int kDisplayColours = 64;
constexpr std::size_t kScreenPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A display colour of the 64-colour set: bits 0-2 are blue, green and red at
// two-thirds intensity, bits 3-5 the same at one-third.
Rgb displayColourRgb(int displayColour);

// What a text cell holds: the character last written there, in its colour
// (0-15). Once graphics change its pixels the cell is drawn over: its pixels
// are no longer that character's glyph, so it no longer reads as text, though
// it keeps what was written until text is written there again.
struct TextCell {
  char32_t character = U' ';
  int colour = 0;
  bool drawnOver = false;

  friend bool operator==(const TextCell&, const TextCell&) = default;
};

// The 640x480 picture as palette indices 0-15, the palette that maps each
// index to a display colour, and the text of the 80x25 cells on the picture's
// top 400 pixel lines, so that the text can be shown without reading it back
// from the pixels. Nothing outside the picture is ever written.
class Screen {
 public:
  Screen();
  // A copy, made or assigned, takes what the other shows: its picture,
  // palette and text. The notes of what changed stay with each screen, as
  // whoever watches one counts its changes alone: a screen assigned a new
  // picture under a watcher says so with markAllChanged().
  Screen(const Screen& other);
  Screen& operator=(const Screen& other);

  std::uint8_t pixel(int x, int y) const;
  void setPixel(int x, int y, int colour);
  const std::array<std::uint8_t, kScreenPixels>& pixels() const { return pixels_; }

  int paletteEntry(int index) const { return palette_[static_cast<std::size_t>(index)]; }
  void setPaletteEntry(int index, int displayColour);
  void resetPalette();
  Rgb rgb(int index) const { return displayColourRgb(paletteEntry(index)); }
  // The colours of all the entries, by index.
  std::array<Rgb, kPaletteSize> paletteRgb() const;
  Rgb borderRgb() const { return rgb(0); }

  // The text cell at row 1-25, column 1-80.
  const TextCell& cell(int row, int column) const;

  // Every pixel to colour 0, every text cell a blank.
  void clear();
  // Paints one text cell (rows and columns from 1): glyph bits in the colour,
  // every other pixel of the cell colour 0.
  void drawCharacter(int row, int column, char32_t character, int colour);
  // Moves pixel lines 16-399 to 0-383, and the text cells with them, and
  // clears row 25; lines 400-479 stay.
  void scrollTextUp();

  void drawLine(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern = 0xFFFF);
  void drawFilledBox(int x1, int y1, int x2, int y2, int colour);

  // The picture in cells of 8x16 pixels, bands of 80 one below the other:
  // the 25 text rows and the pixel lines below them.
  static constexpr int kBands = kScreenHeight / kCellHeight;
  static constexpr int kBandCells = kScreenWidth / kCellWidth;
  // How many times a cell's pixels have changed so far, and the count at
  // which a cell (band and column from 0) last changed: whoever shows the
  // picture finds what has changed since it last looked without keeping a
  // copy of the pixels.
  std::uint64_t changeCount() const { return changeCount_; }
  std::uint64_t cellChangedAt(int band, int column) const;
  // Notes every cell as changed, counting on from this screen's own count,
  // so that whoever watches it draws it whole.
  void markAllChanged();

  // The same picture, palette and text, however it came to be.
  friend bool operator==(const Screen& one, const Screen& other) {
    return one.pixels_ == other.pixels_ && one.palette_ == other.palette_ && one.cells_ == other.cells_;
  }

 private:
  // Sets a pixel that lies on the screen; a text cell whose pixel changes is drawn over.
  void paint(int x, int y, std::uint8_t colour);
  // Notes that the pixels of the cell (band and column from 0) have changed.
  void noteChange(int band, int column);

  std::array<std::uint8_t, kScreenPixels> pixels_{};
  std::array<int, kPaletteSize> palette_{};
  std::array<TextCell, static_cast<std::size_t>(kTextRows) * kTextColumns> cells_{};
  std::uint64_t changeCount_ = 0;
  std::array<std::uint64_t, static_cast<std::size_t>(kBands) * kBandCells> changedAt_{};
};

}  // namespace numerology
