#include "console/web/web_backend.h"

#include <emscripten.h>

#include <cmath>
#include <string>
#include <string_view>

#include "console/screen/shown_text.h"
#include "console/web/web_page.h"

namespace numerology {

namespace {

// The page encodes a key as kind * 2^21 + code point: every code point fits
// below 2^21.
constexpr int kKindShift = 1 << 21;
constexpr int kNoKey = -1;

static_assert(sizeof(Rgb) == 3, "the page reads the palette as 16 runs of red, green, blue");

enum class WakeOn { Deadline = 0, KeyOrDeadline = 1 };

int kindCode(Key::Kind kind) { return static_cast<int>(kind); }

Key decodeKey(int code) {
  return Key{static_cast<Key::Kind>(code / kKindShift), static_cast<char32_t>(code % kKindShift)};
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

WebBackend::WebBackend() {
  numerologyPageConfigure(kKindShift, kindCode(Key::Kind::Enter), kindCode(Key::Kind::Backspace),
                          kindCode(Key::Kind::Left), kindCode(Key::Kind::Escape), kCursorBlinkHalfPeriod * 1000,
                          kCursorBlinkHalfPeriodsBeforeRest);
}

void WebBackend::present(const Screen& screen, const InputCursor& cursor) {
  const Changes changes = takeChanges(screen);
  if (!changes.empty()) {
    showPicture(screen, changes);
    showRows(screen, changes);
  }
  // The cursor's colour comes from the palette, which may have changed too.
  if (!changes.empty() || cursor_ != cursor) showCursor(cursor);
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

void WebBackend::showReading(std::string_view name, std::string_view date) {
  numerologyPageShowReading(name.data(), static_cast<int>(name.size()), date.data(), static_cast<int>(date.size()));
}

void WebBackend::waitForRestart() {
  numerologyPageWaitForRestart();
  screen_ = nullptr;
  cursor_.reset();
}

// From the screen's own change counts: a typed character changes one band,
// sixteen pixel lines, not 480.
WebBackend::Changes WebBackend::takeChanges(const Screen& screen) {
  const std::array<Rgb, kPaletteSize> colours = screen.paletteRgb();
  const bool everyBand = &screen != screen_ || colours != colours_;
  Changes changes;
  for (int band = 0; band < Screen::kBands; ++band) {
    bool changed = everyBand;
    for (int column = 0; column < Screen::kBandCells && !changed; ++column) {
      changed = screen.cellChangedAt(band, column) > seen_;
    }
    if (!changed) continue;
    changes.bands[static_cast<std::size_t>(band)] = true;
    if (changes.empty()) changes.first = band;
    changes.end = band + 1;
  }
  screen_ = &screen;
  seen_ = screen.changeCount();
  colours_ = colours;
  return changes;
}

void WebBackend::showPicture(const Screen& screen, const Changes& changes) {
  numerologyPageShowPicture(screen.pixels().data(), &colours_[0].red, changes.first * kCellHeight,
                            (changes.end - changes.first) * kCellHeight);
}

// The text of each text row whose cells changed, as the screen shows it.
void WebBackend::showRows(const Screen& screen, const Changes& changes) {
  for (int row = 1; row <= kTextRows; ++row) {
    if (!changes.bands[static_cast<std::size_t>(row - 1)]) continue;
    const std::u32string text = shownRow(screen, row);
    numerologyPageShowRow(row, text.data(), static_cast<int>(text.size()));
  }
}

void WebBackend::showCursor(const InputCursor& cursor) {
  cursor_ = cursor;
  const Rgb& colour = colours_[static_cast<std::size_t>(cursor.colour & (kPaletteSize - 1))];
  numerologyPageShowCursor(cursor.visible ? 1 : 0, cursor.number ? 1 : 0, cursor.row, cursor.column,
                           (cursor.column - 1) * kCellWidth, cursor.row * kCellHeight - kCursorHeight, kCellWidth,
                           kCursorHeight, colour.red, colour.green, colour.blue);
}

}  // namespace numerology
