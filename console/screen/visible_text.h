#pragma once

#include <string>
#include <string_view>

namespace numerology {

// A code point as a message names it: "U+001B".
std::string codePointName(char32_t character);

// The text as a message may quote it to a terminal: every control character
// named by its code point ("U+001B") and every byte that is not UTF-8 written
// as "\xff", so that what a user typed can neither move the cursor nor set a
// title nor look like something else.
std::string visibleText(std::string_view text);

}  // namespace numerology
