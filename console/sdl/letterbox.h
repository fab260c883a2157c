#pragma once

#include <SDL.h>

namespace numerology {

// The largest whole scale at which the 640x480 picture fits in the given
// size, never below 1.
int wholeScaleFitting(int width, int height);

// Where the picture stands in a window of the given size: at the largest whole
// scale that fits, centred, so that the border colour shows evenly on either
// side. A window smaller than the picture shows its middle.
SDL_Rect pictureArea(int windowWidth, int windowHeight);

}  // namespace numerology
