#include "console/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

#include "console/screen/utf8.h"
#include "console/sdl/cursor_blink.h"
#include "console/sdl/sdl_keys.h"
#include "console/sdl/sdl_window.h"
#include "console/sdl/x11_errors.h"

namespace numerology {

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

// Milliseconds for SDL_WaitEventTimeout, rounded up so that a wait never ends
// before the time wanted; -1 waits for an event however long it takes.
int waitMilliseconds(double seconds) {
  if (std::isinf(seconds)) return -1;
  return static_cast<int>(std::clamp(std::ceil(seconds * 1000), 1.0, static_cast<double>(INT_MAX)));
}

// SDL's own stand-ins that draw nowhere; Debian's SDL falls back on them when
// there is no display.
bool drawsNowhere(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// The video drivers worth trying: those that can show a window. Wayland cannot
// connect without a runtime directory, and libwayland would say so on stderr.
std::string windowingDrivers() {
  const bool waylandPossible = std::getenv("XDG_RUNTIME_DIR") != nullptr;
  std::string list;
  for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
    const std::string_view driver = SDL_GetVideoDriver(index);
    if (drawsNowhere(driver) || (driver == "wayland" && !waylandPossible)) continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

bool tried(std::string_view drivers, std::string_view driver) {
  return ("," + std::string(drivers) + ",").find("," + std::string(driver) + ",") != std::string::npos;
}

// Why SDL opened no window, in the terms a user can act on: the displays the
// environment names and that did not answer, or the driver the user chose.
std::string whyNoWindow(std::string_view drivers) {
  if (const char* chosen = std::getenv("SDL_VIDEODRIVER")) {
    return std::string("cannot open a window with SDL_VIDEODRIVER=") + chosen + " (" + SDL_GetError() + ")";
  }
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string places;
  if (x11 != nullptr && tried(drivers, "x11")) places += std::string("on DISPLAY=") + x11 + " (no X server answers)";
  if (wayland != nullptr && tried(drivers, "wayland")) {
    if (!places.empty()) places += " or ";
    places += std::string("on WAYLAND_DISPLAY=") + wayland + " (no Wayland compositor answers)";
  }
  if (!places.empty()) return "cannot open a window " + places;
  if (x11 == nullptr) return "cannot open a window (DISPLAY is not set)";
  return std::string("cannot open a window (") + SDL_GetError() + ")";
}

// SDL turns SIGINT and SIGTERM into its quit event, as it does the last
// window's closing. Which signal came, if one did, is noted before SDL's own
// handler runs, so that the program can end by it.
std::atomic<int> quitSignal = 0;
std::array<struct sigaction, 2> sdlActions{};
constexpr std::array kSdlQuitSignals{SIGINT, SIGTERM};

void noteQuitSignal(int signalNumber) {
  quitSignal = signalNumber;
  const std::size_t slot = signalNumber == kSdlQuitSignals[0] ? 0 : 1;
  if (sdlActions[slot].sa_handler != SIG_DFL && sdlActions[slot].sa_handler != SIG_IGN) {
    sdlActions[slot].sa_handler(signalNumber);
  }
}

void noteQuitSignals() {
  for (std::size_t slot = 0; slot < kSdlQuitSignals.size(); ++slot) {
    struct sigaction current {};
    ::sigaction(kSdlQuitSignals[slot], nullptr, &current);
    // SDL leaves alone a signal that someone else already handles.
    if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN || (current.sa_flags & SA_SIGINFO) != 0) {
      continue;
    }
    sdlActions[slot] = current;
    struct sigaction noting = current;
    noting.sa_handler = noteQuitSignal;
    ::sigaction(kSdlQuitSignals[slot], &noting, nullptr);
  }
}

// SDL's handlers as SDL put them, so that SDL_Quit takes them away again.
void stopNotingQuitSignals() {
  for (std::size_t slot = 0; slot < kSdlQuitSignals.size(); ++slot) {
    struct sigaction current {};
    ::sigaction(kSdlQuitSignals[slot], nullptr, &current);
    if (current.sa_handler == noteQuitSignal) ::sigaction(kSdlQuitSignals[slot], &sdlActions[slot], nullptr);
  }
}

// SDL's video and events for the life of the backend.
class SdlSession {
 public:
  SdlSession() {
    // Hints only, so that the SDL_ variables of a user's environment still win.
    // A program that waits for typing should not keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Where the display takes a window's pixels directly (X11's shared
    // memory), that beats going through OpenGL: much quicker to start, and a
    // blink of the cursor sends only the cursor.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const std::string drivers = windowingDrivers();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    ignoreMessagesToGoneWindows();
    if (SDL_Init(SDL_INIT_VIDEO) < 0) throw NoDisplayError(whyNoWindow(drivers));
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || drawsNowhere(driver)) {
      const std::string name = driver != nullptr ? driver : "none";
      const std::string reason = "cannot open a window (video driver \"" + name + "\" draws nowhere)";
      SDL_Quit();
      throw NoDisplayError(reason);
    }
    noteQuitSignals();
  }
  ~SdlSession() {
    stopNotingQuitSignals();
    SDL_Quit();
  }

  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const WindowIcon& icon) : window_(icon) {}

  double now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  void present(const Screen& screen, const InputCursor& cursor) override {
    handlePendingEvents();
    const bool pictureChanged = window_.takePicture(screen);
    const bool cursorChanged = cursor != cursor_;
    if (cursorChanged) {
      // A cursor that has just moved shows at once, so the eye can follow it.
      cursor_ = cursor;
      blink_.restart(now());
    }
    if (pictureChanged || cursorChanged || !presented_) {
      redrawChanges();
      presented_ = true;
    }
  }

  std::optional<Key> nextKey(double deadline) override {
    handleEventsUntil(deadline, Waiting::ForKeyOrDeadline);
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }

  void waitUntil(double deadline) override { handleEventsUntil(deadline, Waiting::ForDeadline); }

 private:
  enum class Waiting { ForDeadline, ForKeyOrDeadline };

  void handleEventsUntil(double deadline, Waiting waiting) {
    for (;;) {
      handlePendingEvents();
      if (waiting == Waiting::ForKeyOrDeadline && !keys_.empty()) return;
      const double time = now();
      if (time >= deadline) return;
      if (cursorShown(time) != cursorDrawnShown_) redrawChanges();
      const double wake = std::min(deadline, nextBlinkChange(time));
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, waitMilliseconds(wake - time)) == 1) handle(event);
    }
  }

  void handlePendingEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) handle(event);
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: throw QuitRequested{quitSignal};
      case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
      case SDL_KEYDOWN: handleKeyDown(event.key); break;
      case SDL_TEXTINPUT:
        // Every code point goes on; the line editor keeps only those it takes.
        for (const char32_t character : decodeUtf8(event.text.text)) {
          keys_.push_back(Key{Key::Kind::Character, character});
        }
        break;
      default: break;
    }
  }

  void handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE: throw QuitRequested{};
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED: redraw(); break;
      default: break;
    }
  }

  void handleKeyDown(const SDL_KeyboardEvent& event) {
    const KeyDownAction action = keyDownAction(event);
    if (const Key* key = std::get_if<Key>(&action)) {
      keys_.push_back(*key);
    } else if (std::holds_alternative<ToggleFullScreen>(action)) {
      window_.toggleFullScreen();
    }
  }

  bool cursorShown(double time) const { return cursor_.visible && blink_.shown(time); }

  double nextBlinkChange(double time) const { return cursor_.visible ? blink_.nextChange(time) : kForever; }

  void redraw() { window_.draw(cursorAsShownNow()); }
  void redrawChanges() { window_.drawChanges(cursorAsShownNow()); }

  // The cursor as the blink has it now; notes what is drawn.
  InputCursor cursorAsShownNow() {
    cursorDrawnShown_ = cursorShown(now());
    InputCursor shown = cursor_;
    shown.visible = cursorDrawnShown_;
    return shown;
  }

  // Declared in the order they must be made; destroyed in the reverse.
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  SdlSession session_;
  SdlWindow window_;
  std::deque<Key> keys_;
  InputCursor cursor_;
  CursorBlink blink_;
  bool cursorDrawnShown_ = false;
  bool presented_ = false;
};

}  // namespace

std::unique_ptr<Backend> openSdlBackend(const WindowIcon& icon) { return std::make_unique<SdlBackend>(icon); }

}  // namespace numerology
