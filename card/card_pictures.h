#pragma once

#include <span>
#include <string>
#include <string_view>

#include "card/reading_card.h"
#include "console/screen/screen.h"

namespace numerology {

// A picture of the reading and the file that holds it.
struct CardPicture {
  std::string_view fileName;
  Screen (*draw)(const ReadingCard& card);
};

// The title screen, the summary, the graph and the final report, in the order
// of a run, then the square of Pythagoras, which the program does not show.
std::span<const CardPicture> cardPictures();

// Writes each picture into the directory, made when missing. Every picture
// goes to a temporary file beside its own first, and only when all of them
// are complete do they replace the files under their names, so that a viewer
// never opens half a picture and a failed write leaves the pictures already
// there as they were. Throws std::runtime_error naming the directory or the
// picture and the reason, with the temporary files removed.
void writeCardPictures(const ReadingCard& card, const std::string& directory);

}  // namespace numerology
