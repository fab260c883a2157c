#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/screen/screen.h"

namespace numerology {

// What of the picture has changed since the window last drew it, found by
// comparing the screen's pixels with a copy of those drawn, cell by cell:
// a typed key changes one cell, and only that cell need be drawn and sent.
class PictureChanges {
 public:
  using Pixels = std::array<std::uint8_t, std::size_t{kScreenWidth} * kScreenHeight>;
  // The screen's cells in bands of one cell's height, text rows and the
  // pixel lines below them alike.
  static constexpr int kBands = kScreenHeight / kCellHeight;
  static constexpr int kColumns = kScreenWidth / kCellWidth;

  // Notes the cells in which the pixels differ from those kept, and keeps
  // these. True when any does.
  bool take(const Pixels& pixels);
  // The rectangles of screen pixels that cover every cell changed since the
  // last forget: in each band one, from its first changed cell to its last,
  // and bands with the same span one below the other as one.
  std::span<const SDL_Rect> changedRects() const { return {rects_.data(), rectCount_}; }
  // The window has drawn them.
  void forget();

  const Pixels& pixels() const { return pixels_; }

 private:
  // The changed cells of one band, columns first to last; empty when last < first.
  struct Span {
    int first = kColumns;
    int last = -1;
  };

  void noteChangesInBand(int band, const Pixels& pixels);
  void gatherRects();

  Pixels pixels_{};
  std::array<Span, kBands> spans_{};
  std::array<SDL_Rect, kBands> rects_{};
  std::size_t rectCount_ = 0;
};

}  // namespace numerology
