#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/screen/screen.h"

namespace numerology {

// What of the picture has changed since the window last drew it, cell by
// cell, from the changes the screen notes: a typed key changes one cell, and
// only that cell need be drawn and sent. It keeps the screen last taken
// rather than a copy of its pixels, so the window draws from that screen.
class PictureChanges {
 public:
  static constexpr int kBands = Screen::kBands;
  static constexpr int kColumns = Screen::kBandCells;

  // Notes the cells changed since the picture last taken, every cell for a
  // screen not taken before, and keeps the screen, which must outlive its
  // use here: until another is taken or this goes. True when any cell changed.
  bool take(const Screen& screen);
  // The rectangles of screen pixels that cover every cell changed since the
  // last forget: in each band one, from its first changed cell to its last,
  // and bands with the same span one below the other as one.
  std::span<const SDL_Rect> changedRects() const { return {rects_.data(), rectCount_}; }
  // The window has drawn them.
  void forget();

  // The screen last taken; none before the first.
  const Screen* screen() const { return screen_; }

 private:
  // The changed cells of one band, columns first to last; empty when last < first.
  struct Span {
    int first = kColumns;
    int last = -1;
  };

  void noteChangesInBand(int band);
  void gatherRects();

  const Screen* screen_ = nullptr;
  // The screen's change count when it was last taken.
  std::uint64_t seen_ = 0;
  std::array<Span, kBands> spans_{};
  std::array<SDL_Rect, kBands> rects_{};
  std::size_t rectCount_ = 0;
};

}  // namespace numerology
