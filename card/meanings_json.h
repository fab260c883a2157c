#pragma once

#include <string>
#include <string_view>

#include "card/pythagoras_square.h"

namespace numerology {

// A text as a JSON string. The card's texts are printable, so quotes and
// backslashes are all that needs escaping.
std::string jsonString(std::string_view text);

// What the counts of the square tend to say, as the card's JSON carries it
// under "meanings" (card_json.h): "digits", "lines" and the "note". The page
// shows them from this too, where the rest of the JSON (its floats) is not
// built.
std::string meaningsJson(const PythagorasSquare& square);

}  // namespace numerology
