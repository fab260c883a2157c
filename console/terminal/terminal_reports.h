#pragma once

#include <optional>
#include <string_view>

namespace numerology {

// The size of one character cell of the terminal, in the terminal's pixels.
struct CellSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const CellSize&, const CellSize&) = default;
};

// The terminal's answers, as KeyDecoder::takeReport gives them.

// The answer to "what are you" (primary device attributes), which every
// terminal gives and which therefore ends a round of questions.
bool isDeviceAttributes(std::string_view report);
// Device attributes that list sixel graphics (attribute 4).
bool announcesSixel(std::string_view report);
// The answer to "how large is a cell in pixels": 6 ; height ; width t.
std::optional<CellSize> cellSizeIn(std::string_view report);

}  // namespace numerology
