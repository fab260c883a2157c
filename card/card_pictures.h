#pragma once

#include <span>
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

}  // namespace numerology
