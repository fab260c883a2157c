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

// The cells a terminal can really have. A size outside them, which a terminal
// that means harm or has gone wrong can report, counts as no cell size: an
// image sized by it would take memory without end.
inline constexpr CellSize kSmallestCell{4, 8};
inline constexpr CellSize kLargestCell{64, 128};
bool isPlausibleCell(CellSize cell);

// The cell of a terminal of these pixels and cells, when that gives a plausible one.
std::optional<CellSize> cellOfWindow(int pixelWidth, int pixelHeight, int columns, int rows);

// The terminal's answers, as KeyDecoder::takeReport gives them.

// The answer to "what are you" (primary device attributes), which every
// terminal gives and which therefore ends a round of questions.
bool isDeviceAttributes(std::string_view report);
// Device attributes that list sixel graphics (attribute 4).
bool announcesSixel(std::string_view report);
// The answer to "how large is a cell in pixels": 6 ; height ; width t, when
// the cell is plausible.
std::optional<CellSize> cellSizeIn(std::string_view report);

}  // namespace numerology
