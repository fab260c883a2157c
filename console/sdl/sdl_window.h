#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>

#include "console/backend.h"
#include "console/screen/screen.h"

namespace numerology {

// The window that shows the screen: the 640x480 picture at the largest whole
// scale that fits, centred on the border colour, with sharp pixels, and the
// input cursor drawn over it. It keeps the last picture it was given, so that
// it can draw it again whenever the window needs it.
//
// It draws into the window's own surface rather than through a renderer:
// without a graphics card a renderer redraws the whole window on the
// processor for every blink of the cursor, while a surface can send just the
// cursor's few pixels.
class SdlWindow {
 public:
  // Opens the window at the largest whole scale that fits the usable desktop.
  SdlWindow();

  // Takes the screen's picture and palette; false when that is the picture
  // taken already.
  bool takePicture(const Screen& screen);
  // Draws the whole window: border, picture and, when visible, the cursor.
  void draw(const InputCursor& cursor);
  // Draws only the cursor's underline, shown or hidden as its visible flag
  // says, over a window already drawn with the cursor at the same place.
  void drawCursor(const InputCursor& cursor);
  void toggleFullScreen();

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };

  SDL_Surface* windowSurface();
  void scalePicture(int scale);
  void paintCursor(SDL_Surface* surface, const SDL_Rect& area, const InputCursor& cursor);

  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  std::array<Rgb, kPaletteSize> colours_{};
  // The picture at the scale last drawn, ready to be copied into the window.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> scaled_;
  bool scaledIsCurrent_ = false;
  // Where the last full drawing put the picture.
  SDL_Rect drawnArea_{};
};

}  // namespace numerology
