#include "console/sdl/sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "console/sdl/letterbox.h"
#include "console/sdl/sdl_error.h"

namespace numerology {

namespace {

constexpr char kTitle[] = "Нумерология";
constexpr SDL_Rect kWholePicture{0, 0, kScreenWidth, kScreenHeight};

bool onTextGrid(const InputCursor& cursor) {
  return cursor.row >= 1 && cursor.row <= kTextRows && cursor.column >= 1 && cursor.column <= kTextColumns;
}

bool shows(const InputCursor& cursor) { return cursor.visible && onTextGrid(cursor); }

// The cursor's underline (kCursorHeight, as every backend draws it) in screen pixels.
SDL_Rect underline(const InputCursor& cursor) {
  return SDL_Rect{(cursor.column - 1) * kCellWidth, cursor.row * kCellHeight - kCursorHeight, kCellWidth,
                  kCursorHeight};
}

// Where screen pixels stand in the window, with the picture's area given.
SDL_Rect onWindow(const SDL_Rect& inPicture, const SDL_Rect& area) {
  const int scale = area.w / kScreenWidth;
  return SDL_Rect{area.x + inPicture.x * scale, area.y + inPicture.y * scale, inPicture.w * scale, inPicture.h * scale};
}

// The part of the rectangle inside the surface; empty when none is.
SDL_Rect clippedTo(const SDL_Surface* surface, const SDL_Rect& rect) {
  const SDL_Rect bounds{0, 0, surface->w, surface->h};
  SDL_Rect inside{};
  SDL_IntersectRect(&rect, &bounds, &inside);
  return inside;
}

Uint32 mapped(const SDL_Surface* surface, Rgb colour) {
  return SDL_MapRGB(surface->format, colour.red, colour.green, colour.blue);
}

int initialScale() {
  SDL_Rect usable;
  checkSdl(SDL_GetDisplayUsableBounds(0, &usable), "SDL_GetDisplayUsableBounds");
  return wholeScaleFitting(usable.w, usable.h);
}

// The icon that the desktop shows for the window; SDL copies the pixels.
void setIcon(SDL_Window* window, const WindowIcon& icon) {
  if (icon.rgba.size() != std::size_t{4} * static_cast<std::size_t>(icon.size) * static_cast<std::size_t>(icon.size)) {
    throw std::invalid_argument("the window icon holds size x size RGBA pixels");
  }
  SDL_Surface* surface =
      checkSdl(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.size, icon.size, 32,
                                                  icon.size * 4, SDL_PIXELFORMAT_RGBA32),
               "SDL_CreateRGBSurfaceWithFormatFrom");
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

SdlWindow::SdlWindow(const WindowIcon& icon) {
  const int scale = initialScale();
  window_.reset(checkSdl(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                                          kScreenHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                         "SDL_CreateWindow"));
  SDL_SetWindowMinimumSize(window_.get(), kScreenWidth, kScreenHeight);
  setIcon(window_.get(), icon);
}

bool SdlWindow::takePicture(const Screen& screen) {
  const std::array<Rgb, kPaletteSize> colours = screen.paletteRgb();
  const bool pixelsChanged = picture_.take(screen);
  if (colours == colours_) return pixelsChanged;
  colours_ = colours;
  paletteChanged_ = true;
  return true;
}

void SdlWindow::draw(const InputCursor& cursor) {
  SDL_Surface* surface = windowSurface();
  const SDL_Rect area = pictureArea(surface->w, surface->h);
  checkSdl(SDL_FillRect(surface, nullptr, mapped(surface, colours_[0])), "SDL_FillRect");
  paintPicture(surface, area, kWholePicture);
  if (shows(cursor)) paintCursor(surface, area, cursor);
  checkSdl(SDL_UpdateWindowSurface(window_.get()), "SDL_UpdateWindowSurface");
  picture_.forget();
  paletteChanged_ = false;
  drawnWidth_ = surface->w;
  drawnHeight_ = surface->h;
  drawnCursor_ = cursor;
}

void SdlWindow::drawChanges(const InputCursor& cursor) {
  SDL_Surface* surface = windowSurface();
  if (paletteChanged_ || surface->w != drawnWidth_ || surface->h != drawnHeight_) {
    draw(cursor);
    return;
  }
  const SDL_Rect area = pictureArea(surface->w, surface->h);
  DrawnRects drawn;
  for (const SDL_Rect& changed : picture_.changedRects()) drawn.add(paintPicture(surface, area, changed));
  picture_.forget();
  // The picture's own pixels come back where the cursor showed and shows no more.
  if (shows(drawnCursor_) && cursor != drawnCursor_) {
    drawn.add(paintPicture(surface, area, underline(drawnCursor_)));
  }
  if (shows(cursor)) drawn.add(paintCursor(surface, area, cursor));
  drawnCursor_ = cursor;
  if (drawn.count() == 0) return;
  checkSdl(SDL_UpdateWindowSurfaceRects(window_.get(), drawn.data(), drawn.count()), "SDL_UpdateWindowSurfaceRects");
}

void SdlWindow::toggleFullScreen() {
  const bool fullScreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  const Uint32 wanted = fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Staying in the window we have is better than ending the program over it.
  // Said through stdio: a program with <iostream> in it builds the standard
  // streams and their locale at start, some 450 kB of resident memory.
  if (SDL_SetWindowFullscreen(window_.get(), wanted) < 0) {
    std::fprintf(stderr, "cannot switch full screen: %s\n", SDL_GetError());
  }
}

void SdlWindow::DrawnRects::add(const SDL_Rect& rect) {
  if (rect.w > 0 && rect.h > 0) rects_[static_cast<std::size_t>(count_++)] = rect;
}

SDL_Surface* SdlWindow::windowSurface() {
  // SDL makes a new surface after each change of size, so it is asked every time.
  return checkSdl(SDL_GetWindowSurface(window_.get()), "SDL_GetWindowSurface");
}

// Scales the screen pixels of the rectangle into the window, a pixel line at a
// time, and gives the part of the window drawn. Before the first picture the
// screen is blank: colour 0 throughout.
SDL_Rect SdlWindow::paintPicture(SDL_Surface* surface, const SDL_Rect& area, const SDL_Rect& inPicture) {
  const SDL_Rect target = onWindow(inPicture, area);
  const Screen* screen = picture_.screen();
  if (screen == nullptr) {
    checkSdl(SDL_FillRect(surface, &target, mapped(surface, colours_[0])), "SDL_FillRect");
    return clippedTo(surface, target);
  }
  const int scale = area.w / kScreenWidth;
  useLineOfScale(scale);
  std::array<Uint32, kPaletteSize> packed{};
  std::transform(colours_.begin(), colours_.end(), packed.begin(),
                 [this](Rgb colour) { return mapped(line_.get(), colour); });
  auto* firstLine = static_cast<std::uint8_t*>(line_->pixels);
  const auto pitch = static_cast<std::size_t>(line_->pitch);
  const auto lineBytes = static_cast<std::size_t>(inPicture.w * scale) * sizeof(Uint32);
  for (int y = 0; y < inPicture.h; ++y) {
    const std::uint8_t* source = screen->pixels().data() + static_cast<std::size_t>(inPicture.y + y) * kScreenWidth +
                                 static_cast<std::size_t>(inPicture.x);
    auto* out = reinterpret_cast<Uint32*>(firstLine);
    for (int x = 0; x < inPicture.w; ++x) out = std::fill_n(out, scale, packed[*source++]);
    for (int copy = 1; copy < scale; ++copy) {
      std::memcpy(firstLine + static_cast<std::size_t>(copy) * pitch, firstLine, lineBytes);
    }
    SDL_Rect from{0, 0, inPicture.w * scale, scale};
    SDL_Rect to{target.x, target.y + y * scale, from.w, from.h};
    checkSdl(SDL_BlitSurface(line_.get(), &from, surface, &to), "SDL_BlitSurface");
  }
  return clippedTo(surface, target);
}

SDL_Rect SdlWindow::paintCursor(SDL_Surface* surface, const SDL_Rect& area, const InputCursor& cursor) {
  const SDL_Rect target = onWindow(underline(cursor), area);
  const Rgb colour = colours_[static_cast<std::size_t>(cursor.colour & (kPaletteSize - 1))];
  checkSdl(SDL_FillRect(surface, &target, mapped(surface, colour)), "SDL_FillRect");
  return clippedTo(surface, target);
}

void SdlWindow::useLineOfScale(int scale) {
  if (line_ && line_->h == scale) return;
  line_.reset(checkSdl(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth * scale, scale, 32, SDL_PIXELFORMAT_XRGB8888),
                       "SDL_CreateRGBSurfaceWithFormat"));
}

}  // namespace numerology
