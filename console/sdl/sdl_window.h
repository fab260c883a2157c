#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>

#include "console/backend.h"
#include "console/screen/screen.h"
#include "console/sdl/picture_changes.h"
#include "console/sdl/sdl_backend.h"

namespace numerology {

// The window that shows the screen: the 640x480 picture at the largest whole
// scale that fits, centred on the border colour, with sharp pixels, and the
// input cursor drawn over it. It keeps the screen it was last given, not a
// copy of its pixels, and draws from it whenever the window needs it.
//
// It draws into the window's own surface rather than through a renderer:
// without a graphics card a renderer redraws the whole window on the
// processor for every change, while a surface can be drawn and sent in
// parts: a typed key sends its cell and the cursor, a blink just the cursor.
class SdlWindow {
 public:
  // Opens the window at the largest whole scale that fits the usable desktop.
  explicit SdlWindow(const WindowIcon& icon);

  // Takes the screen's picture and palette, noting what has changed; false
  // when nothing has. The screen must outlive its use here: until another is
  // taken or the window goes.
  bool takePicture(const Screen& screen);
  // Draws the whole window: border, picture and, when visible, the cursor.
  // For a window that has been exposed or has changed its size.
  void draw(const InputCursor& cursor);
  // Draws and sends only what has changed since the last drawing: the cells
  // of the picture that changed, and the cursor where it was and where it
  // is. The whole window when it has never been drawn, has changed its size
  // or has a new palette.
  void drawChanges(const InputCursor& cursor);
  void toggleFullScreen();

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };

  // The rectangles of the window drawn since it was last sent: at most the
  // picture's changes and two cursors.
  class DrawnRects {
   public:
    void add(const SDL_Rect& rect);
    const SDL_Rect* data() const { return rects_.data(); }
    int count() const { return count_; }

   private:
    std::array<SDL_Rect, PictureChanges::kBands + 2> rects_{};
    int count_ = 0;
  };

  SDL_Surface* windowSurface();
  SDL_Rect paintPicture(SDL_Surface* surface, const SDL_Rect& area, const SDL_Rect& inPicture);
  SDL_Rect paintCursor(SDL_Surface* surface, const SDL_Rect& area, const InputCursor& cursor);
  void useLineOfScale(int scale);

  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  PictureChanges picture_;
  std::array<Rgb, kPaletteSize> colours_{};
  bool paletteChanged_ = false;
  // One pixel line of the picture at the scale drawn, as many times over as
  // the scale, which SDL copies into the window in the window's own format.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> line_;
  // The window's size when it was last drawn whole, 0 x 0 before that.
  int drawnWidth_ = 0;
  int drawnHeight_ = 0;
  // The cursor as last drawn, its visible flag saying whether it showed.
  InputCursor drawnCursor_;
};

}  // namespace numerology
