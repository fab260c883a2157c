#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/backend.h"
#include "console/screen/screen.h"

namespace numerology {

// The program in a browser page: the screen on the page's canvas and its text
// in the page's text, the keys from its keyboard events, the clock from
// performance.now(). The blocking waits give the page back to the browser
// (ASYNCIFY) until the deadline, or until a key when a key is waited for, so
// a waiting program costs the page nothing and a key is taken at once. The
// canvas, the blinking cursor, the layout and the messages below the screen
// are the page's modules (web/); this side decides what to show.
class WebBackend : public Backend {
 public:
  WebBackend();

  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  void present(const Screen& screen, const InputCursor& cursor) override;
  std::optional<Key> nextKey(double deadline) override;
  void waitUntil(double deadline) override;
  double now() const override;
  // The page offers the reading to share, copy and explain.
  void showReading(std::string_view name, std::string_view date) override;

  // The program has ended: the page says so below the screen and offers to
  // start again. Returns when the user takes the offer.
  void waitForRestart();

 private:
  // Which bands of cells have changed since the page was last shown the
  // screen: every band for a screen it has not seen, or a new palette.
  struct Changes {
    std::array<bool, Screen::kBands> bands{};
    int first = Screen::kBands;
    int end = 0;
    bool empty() const { return first >= end; }
  };

  Changes takeChanges(const Screen& screen);
  void showPicture(const Screen& screen, const Changes& changes);
  static void showRows(const Screen& screen, const Changes& changes);
  void showCursor(const InputCursor& cursor);

  // The screen last shown and its change count then; the page keeps the
  // picture, so this side keeps no copy of it.
  const Screen* screen_ = nullptr;
  std::uint64_t seen_ = 0;
  std::array<Rgb, kPaletteSize> colours_{};
  std::optional<InputCursor> cursor_;
};

}  // namespace numerology
