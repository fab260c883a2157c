#include "console/sdl/picture_changes.h"

#include <algorithm>
#include <cstring>

namespace numerology {

namespace {

constexpr std::size_t kBandBytes = std::size_t{kScreenWidth} * kCellHeight;

// The offset of a cell's top left pixel within a band.
std::size_t cellOffset(int column) { return static_cast<std::size_t>(column) * kCellWidth; }

bool cellDiffers(const std::uint8_t* band, const std::uint8_t* otherBand, int column) {
  for (int line = 0; line < kCellHeight; ++line) {
    const std::size_t at = static_cast<std::size_t>(line) * kScreenWidth + cellOffset(column);
    if (std::memcmp(band + at, otherBand + at, kCellWidth) != 0) return true;
  }
  return false;
}

}  // namespace

bool PictureChanges::take(const Pixels& pixels) {
  bool changed = false;
  for (int band = 0; band < kBands; ++band) {
    const std::size_t start = static_cast<std::size_t>(band) * kBandBytes;
    if (std::memcmp(pixels.data() + start, pixels_.data() + start, kBandBytes) == 0) continue;
    noteChangesInBand(band, pixels);
    std::memcpy(pixels_.data() + start, pixels.data() + start, kBandBytes);
    changed = true;
  }
  if (changed) gatherRects();
  return changed;
}

void PictureChanges::forget() {
  spans_.fill(Span{});
  rectCount_ = 0;
}

void PictureChanges::noteChangesInBand(int band, const Pixels& pixels) {
  const std::size_t start = static_cast<std::size_t>(band) * kBandBytes;
  const std::uint8_t* now = pixels.data() + start;
  const std::uint8_t* before = pixels_.data() + start;
  int first = 0;
  while (!cellDiffers(now, before, first)) ++first;
  int last = kColumns - 1;
  while (!cellDiffers(now, before, last)) --last;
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
