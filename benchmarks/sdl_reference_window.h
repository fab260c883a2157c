#pragma once

// What the reference programs share: SDL's video alone (no sound device), and
// one window of the size the calculator opens on the figures' 1280x1024
// display, drawn through its surface as the calculator draws.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace numerology::reference {

constexpr int kScale = 2;
constexpr int kWidth = 640 * kScale;
constexpr int kHeight = 480 * kScale;

inline void failWith(const char* what) {
  std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
  std::exit(1);
}

// SDL's video and one window, closed with the program: white, or showing a
// picture of the screen's size at the window's scale.
class ReferenceWindow {
 public:
  explicit ReferenceWindow(const char* title, SDL_Surface* picture = nullptr) : picture_(picture) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) < 0) failWith("SDL_Init");
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    if (window_ == nullptr) failWith("SDL_CreateWindow");
    drawWhole();
  }
  ~ReferenceWindow() {
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  ReferenceWindow(const ReferenceWindow&) = delete;
  ReferenceWindow& operator=(const ReferenceWindow&) = delete;

  SDL_Window* window() const { return window_; }

  SDL_Surface* surface() const {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) failWith("SDL_GetWindowSurface");
    return surface;
  }

  void drawWhole() const {
    SDL_Surface* target = surface();
    if (picture_ != nullptr) {
      if (SDL_BlitScaled(picture_, nullptr, target, nullptr) != 0) failWith("SDL_BlitScaled");
    } else {
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 255, 255, 255));
    }
    SDL_UpdateWindowSurface(window_);
  }

  // Blocks for the next event and handles it; false once the program is to end.
  bool nextEvent(SDL_Event& event) const { return SDL_WaitEvent(&event) == 1 && handle(event); }

  // False once the window is closed or the program asked to stop (SDL turns
  // SIGINT and SIGTERM into SDL_QUIT). An exposed or resized window is drawn
  // again.
  bool handle(const SDL_Event& event) const {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      drawWhole();
    }
    return true;
  }

 private:
  SDL_Surface* picture_ = nullptr;
  SDL_Window* window_ = nullptr;
};

}  // namespace numerology::reference
