#pragma once

#include <string>
#include <string_view>

#include "console/screen/screen.h"

namespace numerology {

// The text with each Latin letter that looks like a Russian one (A B C E H K M
// O P T X, a c e o p x y) written as that Russian letter wherever it stands in
// a word of Cyrillic letters and such look-alikes. The program's texts spell
// some Russian words with Latin letters, which the screen shows just like the
// Russian ones; read outside the program, they must still be Russian words. A
// word is a run of Latin and Cyrillic letters; one without a Cyrillic letter,
// such as a typed name or the y of "(y/n)", stays as it is, and so does one
// with a Latin letter that no Russian word is spelt with.
std::u32string spellRussianWords(std::u32string_view text);

// What shownRow gives for a cell that graphics drew over.
constexpr char32_t kDrawnOver = U'\uFFFD';

// The kTextColumns characters that a row (1-25) of text cells shows, as the
// program gives them out: each cell's character as its glyph shows it ("?"
// for one the font lacks), kDrawnOver for a cell drawn over, and the Russian
// words spelt by spellRussianWords.
std::u32string shownRow(const Screen& screen, int row);

}  // namespace numerology
