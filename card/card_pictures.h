#pragma once

#include <span>
#include <string>
#include <string_view>

#include "card/reading_card.h"

namespace numerology {

// A screen of the reading and the file that holds its picture.
struct CardPicture {
  std::string_view fileName;
  ShownScreen ReadingCard::*screen;
};

// The title screen, the summary, the graph and the final report, in the order
// of a run.
std::span<const CardPicture> cardPictures();

// Writes each picture into the directory, made when missing. Throws
// std::runtime_error naming the file or directory and the reason.
void writeCardPictures(const ReadingCard& card, const std::string& directory);

}  // namespace numerology
