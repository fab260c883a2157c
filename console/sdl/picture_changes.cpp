/*
 * Gathers what changed on a screen between draws. take compares each cell's change count with the
 * one last seen, widens a span of columns per band and turns the spans into rectangles. Spans add
 * up over several takes until forget empties them, so changes not yet drawn are kept.
 */
#include "console/sdl/picture_changes.h"

#include <algorithm>

namespace numerology {

bool PictureChanges::take(const Screen& screen) {
  // seen_ counts another screen's changes and cannot be compared with this one's, so every cell is
  // taken as changed.
  if (&screen != screen_) {
    screen_ = &screen;
    spans_.fill(Span{0, kColumns - 1});
    seen_ = screen.changeCount();
    gatherRects();
    return true;
  }
  if (screen.changeCount() == seen_) return false;
  for (int band = 0; band < kBands; ++band) noteChangesInBand(band);
  // Updated only after the bands, which compare against the old count.
  seen_ = screen.changeCount();
  gatherRects();
  return true;
}

void PictureChanges::forget() {
  spans_.fill(Span{});
  rectCount_ = 0;
}

void PictureChanges::noteChangesInBand(int band) {
  auto changed = [this, band](int column) { return screen_->cellChangedAt(band, column) > seen_; };
  int first = 0;
  while (first < kColumns && !changed(first)) ++first;
  if (first == kColumns) return;
  int last = kColumns - 1;
  while (!changed(last)) --last;
  Span& span = spans_[static_cast<std::size_t>(band)];
  span.first = std::min(span.first, first);
  span.last = std::max(span.last, last);
}

void PictureChanges::gatherRects() {
  rectCount_ = 0;
  for (int band = 0; band < kBands; ++band) {
    const Span& span = spans_[static_cast<std::size_t>(band)];
    if (span.last < span.first) continue;
    const SDL_Rect rect{span.first * kCellWidth, band * kCellHeight, (span.last - span.first + 1) * kCellWidth,
                        kCellHeight};
    if (rectCount_ > 0) {
      SDL_Rect& above = rects_[rectCount_ - 1];
      if (above.x == rect.x && above.w == rect.w && above.y + above.h == rect.y) {
        above.h += rect.h;
        continue;
      }
    }
    rects_[rectCount_++] = rect;
  }
}

}  // namespace numerology
