#pragma once

#include <string>

#include "card/reading_card.h"

namespace numerology {

// The reading as UTF-8 text, a line for each row the program shows: the
// summary screen above its graph question, a line of the graph's ten levels,
// and the final report above the new-calculation question.
std::string readingText(const ReadingCard& card);

}  // namespace numerology
