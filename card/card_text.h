#pragma once

#include <string>

#include "card/reading_card.h"

namespace numerology {

// The reading as UTF-8 text: a line for each row of the summary screen above
// its graph question; the square of Pythagoras as a table, a line for each of
// its rows, and the counts along its lines, their dashes in one column; what
// its digits' counts and its lines tend to say, a paragraph each wrapped at
// blanks to 80 code points, and the note that they read a tradition; the
// graph's ten levels as the digits 0 to 9 that its labels name; and a line for
// each row of the final report above the new-calculation question.
std::string readingText(const ReadingCard& card);

}  // namespace numerology
