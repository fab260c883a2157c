#pragma once

#include <SDL.h>

#include <variant>

#include "console/backend.h"

namespace numerology {

// A key press the program takes no notice of: keys it has no use for, and
// letters and digits, which arrive as text input instead.
struct NoAction {
  friend bool operator==(const NoAction&, const NoAction&) = default;
};

// Alt+Enter: the window goes full screen, or back.
struct ToggleFullScreen {
  friend bool operator==(const ToggleFullScreen&, const ToggleFullScreen&) = default;
};

using KeyDownAction = std::variant<NoAction, Key, ToggleFullScreen>;

// What a key press in the window asks for.
KeyDownAction keyDownAction(const SDL_KeyboardEvent& event);

}  // namespace numerology
