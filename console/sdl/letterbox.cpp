/*
 * Scales the picture by the smaller of the two whole quotients and centres it in the window.
 */
#include "console/sdl/letterbox.h"

#include <algorithm>

#include "console/screen/screen.h"

namespace numerology {

int wholeScaleFitting(int width, int height) {
  return std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
}

SDL_Rect pictureArea(int windowWidth, int windowHeight) {
  const int scale = wholeScaleFitting(windowWidth, windowHeight);
  const int width = kScreenWidth * scale;
  const int height = kScreenHeight * scale;
  // In a window smaller than the picture the offsets turn negative, cropping both sides evenly.
  return SDL_Rect{(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

}  // namespace numerology
