// The floor for a key to reach the window's pixels: a minimal SDL2 program
// that, on each key, repaints one 8x16 text cell of indexed pixels at scale 2
// and sends only that cell to the display. The cell stands on the row that
// key_to_frame watches (row 12) and shows a letter and a blank in turn.
#include <array>
#include <cstdint>

#include "benchmarks/sdl_reference_window.h"

namespace {

using numerology::reference::kScale;

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kRow = 12;
constexpr int kColumn = 7;

// The letter "a" of an 8x16 console font, a byte a pixel line.
constexpr std::array<std::uint8_t, kCellHeight> kLetter = {0x00, 0x00, 0x00, 0x00, 0x00, 0x78, 0x0C, 0x7C,
                                                           0xCC, 0xCC, 0xCC, 0x76, 0x00, 0x00, 0x00, 0x00};
constexpr std::array<std::uint8_t, kCellHeight> kBlank{};

// The cell's indexed pixels, 1 where the glyph is set, then scaled into the
// window: the same work per pixel as a program that keeps an indexed screen.
void paintCell(const numerology::reference::ReferenceWindow& window,
               const std::array<std::uint8_t, kCellHeight>& glyph) {
  std::array<std::uint8_t, std::size_t{kCellWidth} * kCellHeight> indexed{};
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      indexed[(static_cast<std::size_t>(y) * kCellWidth) + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>((glyph[static_cast<std::size_t>(y)] >> (kCellWidth - 1 - x)) & 1);
    }
  }
  SDL_Surface* surface = window.surface();
  const std::array<Uint32, 2> colours = {SDL_MapRGB(surface->format, 255, 255, 255),
                                         SDL_MapRGB(surface->format, 255, 85, 85)};
  const SDL_Rect cell{(kColumn - 1) * kCellWidth * kScale, (kRow - 1) * kCellHeight * kScale, kCellWidth * kScale,
                      kCellHeight * kScale};
  for (int y = 0; y < cell.h; ++y) {
    auto* line = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface->pixels) +
                                           static_cast<std::ptrdiff_t>(cell.y + y) * surface->pitch) +
                 cell.x;
    for (int x = 0; x < cell.w; ++x) {
      line[x] =
          colours[indexed[(static_cast<std::size_t>(y / kScale) * kCellWidth) + static_cast<std::size_t>(x / kScale)]];
    }
  }
  SDL_UpdateWindowSurfaceRects(window.window(), &cell, 1);
}

}  // namespace

int main() {
  const numerology::reference::ReferenceWindow window("reference cell repaint");
  bool lettered = false;
  SDL_Event event;
  while (window.nextEvent(event)) {
    if (event.type != SDL_KEYDOWN) continue;
    lettered = !lettered;
    paintCell(window, lettered ? kLetter : kBlank);
  }
  return 0;
}
