#pragma once

#include <string>
#include <string_view>

namespace numerology {

// The code points of a UTF-8 text; a malformed byte stands for U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// The UTF-8 form of one code point (U+FFFD for one that has none).
std::string encodeUtf8(char32_t codePoint);

}  // namespace numerology
