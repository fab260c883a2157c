#pragma once

#include <array>
#include <string_view>

#include "card/meanings.h"

namespace numerology {

// The tables of the texts that meanings.h gives out, kept apart from the code
// that picks among them.

// A digit's texts for the counts 0 to 4, then for 5 and more.
using DigitTexts = std::array<std::string_view, kLastOwnDigitCount + 2>;

// A line's texts for a weak, a middle and a strong total.
struct LineTexts {
  std::string_view cells;
  std::string_view name;
  std::array<std::string_view, 3> byBand;
};

extern const std::array<DigitTexts, 9> kDigitTextsRu;           // the digits 1 to 9
extern const std::array<LineTexts, kSquareLines> kLineTextsRu;  // in the card's order
extern const std::string_view kMeaningsNoteRu;

}  // namespace numerology
