#pragma once

#include <string>

#include "card/reading_card.h"

namespace numerology {

// Writes each of the card's pictures (cardPictures) into the directory, made
// when missing. Every picture goes to a temporary file beside its own first,
// and only when all of them are complete do they replace the files under
// their names, so that a viewer never opens half a picture and a failed write
// leaves the pictures already there as they were. Throws std::runtime_error naming the directory or the
// picture and the reason, with the temporary files removed.
void writeCardPictures(const ReadingCard& card, const std::string& directory);

}  // namespace numerology
