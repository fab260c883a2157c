#include "console/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "console/web/web_page.h"

namespace numerology {

namespace {

// The page encodes a key as kind * 2^21 + code point: every code point fits
// below 2^21.
constexpr int kKindShift = 21;
constexpr int kCodePointMask = (1 << kKindShift) - 1;
constexpr int kNoKey = -1;

enum class WakeOn { Deadline = 0, KeyOrDeadline = 1 };

bool sameCursor(const InputCursor& a, const InputCursor& b) {
  return a.visible == b.visible && a.row == b.row && a.column == b.column && a.colour == b.colour;
}

Key decodeKey(int code) {
  return Key{static_cast<Key::Kind>(code >> kKindShift), static_cast<char32_t>(code & kCodePointMask)};
}

// Milliseconds from now until the deadline, rounded up so that a sleep never
// ends before it; negative for a deadline that never comes.
double millisecondsUntil(double deadline, double time) {
  if (std::isinf(deadline)) return -1;
  return std::ceil((deadline - time) * 1000);
}

void sleepUntil(double deadline, double time, WakeOn wakeOn) {
  numerologyPageSleep(millisecondsUntil(deadline, time), static_cast<int>(wakeOn));
}

}  // namespace

WebBackend::WebBackend() : rgba_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4, 0xFF) {}

void WebBackend::present(const Screen& screen, const InputCursor& cursor) {
  const PixelLines changed = takePicture(screen);
  if (!changed.empty()) showPicture(changed);
  // The cursor's colour comes from the palette, which may have changed too.
  if (!changed.empty() || !sameCursor(cursor, cursor_)) showCursor(cursor);
  presented_ = true;
}

std::optional<Key> WebBackend::nextKey(double deadline) {
  for (;;) {
    const int code = numerologyPageTakeKey();
    if (code != kNoKey) return decodeKey(code);
    const double time = now();
    if (time >= deadline) return std::nullopt;
    sleepUntil(deadline, time, WakeOn::KeyOrDeadline);
  }
}

void WebBackend::waitUntil(double deadline) {
  for (double time = now(); time < deadline; time = now()) sleepUntil(deadline, time, WakeOn::Deadline);
}

// performance.now() starts at the page's navigation, so it is near 0 here.
double WebBackend::now() const { return emscripten_get_now() / 1000; }

void WebBackend::waitForRestart() {
  numerologyPageWaitForRestart();
  presented_ = false;
}

// Only the pixel lines that changed go to the canvas: a typed character
// changes sixteen of them, not 480.
WebBackend::PixelLines WebBackend::takePicture(const Screen& screen) {
  const std::array<Rgb, kPaletteSize> colours = screen.paletteRgb();
  const bool everyLine = !presented_ || colours != colours_;
  const auto lineDiffers = [&](int line) {
    const auto start = static_cast<std::ptrdiff_t>(line) * kScreenWidth;
    return !std::equal(screen.pixels().begin() + start, screen.pixels().begin() + start + kScreenWidth,
                       pixels_.begin() + start);
  };
  PixelLines changed{0, kScreenHeight};
  if (!everyLine) {
    while (changed.first < changed.end && !lineDiffers(changed.first)) ++changed.first;
    while (changed.end > changed.first && !lineDiffers(changed.end - 1)) --changed.end;
  }
  colours_ = colours;
  pixels_ = screen.pixels();
  return changed;
}

void WebBackend::showPicture(const PixelLines& lines) {
  const auto first = static_cast<std::size_t>(lines.first) * kScreenWidth;
  const auto end = static_cast<std::size_t>(lines.end) * kScreenWidth;
  auto out = rgba_.begin() + static_cast<std::ptrdiff_t>(first * 4);
  for (std::size_t at = first; at < end; ++at) {
    const Rgb& colour = colours_[pixels_[at]];
    *out++ = colour.red;
    *out++ = colour.green;
    *out++ = colour.blue;
    ++out;  // alpha stays opaque
  }
  const Rgb& border = colours_[0];
  numerologyPageShowPicture(rgba_.data(), lines.first, lines.end - lines.first, border.red, border.green, border.blue);
}

void WebBackend::showCursor(const InputCursor& cursor) {
  cursor_ = cursor;
  const Rgb& colour = colours_[static_cast<std::size_t>(cursor.colour & (kPaletteSize - 1))];
  numerologyPageShowCursor(cursor.visible ? 1 : 0, cursor.row, cursor.column, colour.red, colour.green, colour.blue);
}

}  // namespace numerology
