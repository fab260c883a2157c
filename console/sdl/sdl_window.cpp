#include "console/sdl/sdl_window.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "console/sdl/letterbox.h"
#include "console/sdl/sdl_error.h"
#include "console/sdl/window_icon.h"

namespace numerology {

namespace {

constexpr char kTitle[] = "Нумерология";
// The cursor is an underline: the two lowest pixel lines of its cell.
constexpr int kCursorHeight = 2;

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The cursor's underline within the picture at the given scale, the picture's
// top left corner at (0, 0).
SDL_Rect underlineInPicture(const InputCursor& cursor, int scale) {
  return SDL_Rect{(cursor.column - 1) * kCellWidth * scale,
                  (cursor.row * kCellHeight - kCursorHeight) * scale, kCellWidth * scale,
                  kCursorHeight * scale};
}

bool onTextGrid(const InputCursor& cursor) {
  return cursor.row >= 1 && cursor.row <= kTextRows && cursor.column >= 1 && cursor.column <= kTextColumns;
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
void setIcon(SDL_Window* window) {
  SDL_Surface* icon = checkSdl(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(kWindowIconRgba.data()), kWindowIconSize,
                                         kWindowIconSize, 32, kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32),
      "SDL_CreateRGBSurfaceWithFormatFrom");
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

SdlWindow::SdlWindow() {
  const int scale = initialScale();
  window_.reset(checkSdl(
      SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                       kScreenHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
      "SDL_CreateWindow"));
  SDL_SetWindowMinimumSize(window_.get(), kScreenWidth, kScreenHeight);
  setIcon(window_.get());
}

bool SdlWindow::takePicture(const Screen& screen) {
  std::array<Rgb, kPaletteSize> colours{};
  for (int index = 0; index < kPaletteSize; ++index) {
    colours[static_cast<std::size_t>(index)] = screen.rgb(index);
  }
  if (colours == colours_ && screen.pixels() == pixels_) return false;
  colours_ = colours;
  pixels_ = screen.pixels();
  scaledIsCurrent_ = false;
  return true;
}

void SdlWindow::draw(const InputCursor& cursor) {
  SDL_Surface* surface = windowSurface();
  const SDL_Rect area = pictureArea(surface->w, surface->h);
  scalePicture(area.w / kScreenWidth);

  checkSdl(SDL_FillRect(surface, nullptr, mapped(surface, colours_[0])), "SDL_FillRect");
  SDL_Rect target = area;
  checkSdl(SDL_BlitSurface(scaled_.get(), nullptr, surface, &target), "SDL_BlitSurface");
  paintCursor(surface, area, cursor);
  checkSdl(SDL_UpdateWindowSurface(window_.get()), "SDL_UpdateWindowSurface");
  drawnArea_ = area;
}

void SdlWindow::drawCursor(const InputCursor& cursor) {
  SDL_Surface* surface = windowSurface();
  const SDL_Rect area = pictureArea(surface->w, surface->h);
  if (!sameRect(area, drawnArea_) || !scaledIsCurrent_ || !onTextGrid(cursor)) {
    draw(cursor);
    return;
  }
  paintCursor(surface, area, cursor);
  SDL_Rect underline = underlineInPicture(cursor, area.w / kScreenWidth);
  underline.x += area.x;
  underline.y += area.y;
  checkSdl(SDL_UpdateWindowSurfaceRects(window_.get(), &underline, 1), "SDL_UpdateWindowSurfaceRects");
}

void SdlWindow::toggleFullScreen() {
  const bool fullScreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  const Uint32 wanted = fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Staying in the window we have is better than ending the program over it.
  if (SDL_SetWindowFullscreen(window_.get(), wanted) < 0) {
    std::cerr << "cannot switch full screen: " << SDL_GetError() << '\n';
  }
}

SDL_Surface* SdlWindow::windowSurface() {
  // SDL makes a new surface after each change of size, so it is asked every time.
  return checkSdl(SDL_GetWindowSurface(window_.get()), "SDL_GetWindowSurface");
}

void SdlWindow::scalePicture(int scale) {
  if (scaled_ && scaled_->w != kScreenWidth * scale) scaled_.reset();
  if (!scaled_) {
    scaled_.reset(checkSdl(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth * scale, kScreenHeight * scale, 32,
                                                          SDL_PIXELFORMAT_XRGB8888),
                           "SDL_CreateRGBSurfaceWithFormat"));
    scaledIsCurrent_ = false;
  }
  if (scaledIsCurrent_) return;

  std::array<Uint32, kPaletteSize> packed{};
  std::transform(colours_.begin(), colours_.end(), packed.begin(),
                 [this](Rgb colour) { return mapped(scaled_.get(), colour); });
  auto* bytes = static_cast<std::uint8_t*>(scaled_->pixels);
  const auto pitch = static_cast<std::size_t>(scaled_->pitch);
  const std::uint8_t* source = pixels_.data();
  for (int y = 0; y < kScreenHeight; ++y) {
    std::uint8_t* firstLine = bytes + static_cast<std::size_t>(y * scale) * pitch;
    auto* out = reinterpret_cast<Uint32*>(firstLine);
    for (int x = 0; x < kScreenWidth; ++x) {
      out = std::fill_n(out, scale, packed[*source++]);
    }
    for (int copy = 1; copy < scale; ++copy) {
      std::memcpy(firstLine + static_cast<std::size_t>(copy) * pitch, firstLine, pitch);
    }
  }
  scaledIsCurrent_ = true;
}

// Paints the underline over the picture when the cursor is visible, and puts
// the picture's own pixels back when it is not.
void SdlWindow::paintCursor(SDL_Surface* surface, const SDL_Rect& area, const InputCursor& cursor) {
  if (!onTextGrid(cursor)) return;
  const SDL_Rect inPicture = underlineInPicture(cursor, area.w / kScreenWidth);
  SDL_Rect onWindow{inPicture.x + area.x, inPicture.y + area.y, inPicture.w, inPicture.h};
  if (cursor.visible) {
    const Rgb colour = colours_[static_cast<std::size_t>(cursor.colour & (kPaletteSize - 1))];
    checkSdl(SDL_FillRect(surface, &onWindow, mapped(surface, colour)), "SDL_FillRect");
  } else {
    checkSdl(SDL_BlitSurface(scaled_.get(), &inPicture, surface, &onWindow), "SDL_BlitSurface");
  }
}

}  // namespace numerology
