/*
 * Turns failed SDL calls into exceptions that carry SDL's error text, read at the throw.
 */
#include "console/sdl/sdl_error.h"

#include <SDL.h>

namespace numerology {

SdlError::SdlError(const std::string& call)
    : std::runtime_error(call + " failed: " + SDL_GetError()), reason_(SDL_GetError()) {}

void checkSdl(int status, const std::string& call) {
  if (status < 0) throw SdlError(call);
}

}  // namespace numerology
