#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/backend.h"
#include "console/screen/screen.h"

namespace numerology {

// The program in a browser page: the screen on the page's canvas, the keys
// from its keyboard events, the clock from performance.now(). The blocking
// waits give the page back to the browser (ASYNCIFY) until the deadline, or
// until a key when a key is waited for, so a waiting program costs the page
// nothing and a key is taken at once. The canvas, the letterbox, the blinking
// cursor and the messages below the screen are the page's script
// (web_page.js); this side decides what to show.
class WebBackend : public Backend {
 public:
  WebBackend();

  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  void present(const Screen& screen, const InputCursor& cursor) override;
  std::optional<Key> nextKey(double deadline) override;
  void waitUntil(double deadline) override;
  double now() const override;

  // The program has ended: the page says so below the screen and offers to
  // start again. Returns when the user takes the offer.
  void waitForRestart();

 private:
  // Pixel lines [first, end) of the picture; none when first == end.
  struct PixelLines {
    int first = 0;
    int end = 0;
    bool empty() const { return first == end; }
  };

  PixelLines takePicture(const Screen& screen);
  void showPicture(const PixelLines& lines);
  void showCursor(const InputCursor& cursor);

  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  std::array<Rgb, kPaletteSize> colours_{};
  // The picture as the canvas takes it: red, green, blue, alpha for each pixel.
  std::vector<std::uint8_t> rgba_;
  bool presented_ = false;
  InputCursor cursor_;
};

}  // namespace numerology
