#include "console/terminal/terminal_colours.h"

#include <array>
#include <limits>

namespace numerology {

namespace {

// The terminal numbers its standard colours red = 1, green = 2, blue = 4;
// the screen's palette entries number them blue = 1, green = 2, red = 4.
constexpr int kTerminalNumber[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int squaredDistance(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// The colours of the palette entries as a fresh screen has them.
const std::array<Rgb, kPaletteSize>& standardColours() {
  static const std::array<Rgb, kPaletteSize> colours = Screen().paletteRgb();
  return colours;
}

// The standard colour 0-15 that comes nearest to the colour.
int nearestStandardColour(Rgb colour) {
  int nearest = 0;
  int nearestDistance = std::numeric_limits<int>::max();
  for (int index = 0; index < kPaletteSize; ++index) {
    const int distance = squaredDistance(colour, standardColours()[static_cast<std::size_t>(index)]);
    if (distance < nearestDistance) {
      nearest = index;
      nearestDistance = distance;
    }
  }
  return nearest;
}

// 30-37 and 90-97 for ink, 40-47 and 100-107 for paper.
int standardCode(Rgb colour, int base) {
  const int index = nearestStandardColour(colour);
  const int bright = index >= 8 ? 60 : 0;
  return base + bright + kTerminalNumber[index % 8];
}

std::string trueColour(Rgb colour) {
  return std::to_string(colour.red) + ';' + std::to_string(colour.green) + ';' + std::to_string(colour.blue);
}

}  // namespace

std::string renditionSequence(const TerminalCell& cell, ColourDepth depth) {
  if (depth == ColourDepth::NoColour) return cell.bold ? "\x1b[0;1m" : "\x1b[0m";
  return colourSequence(cell.ink, cell.paper, depth);
}

std::string colourSequence(Rgb ink, Rgb paper, ColourDepth depth) {
  if (depth == ColourDepth::TrueColour) {
    return "\x1b[38;2;" + trueColour(ink) + ";48;2;" + trueColour(paper) + 'm';
  }
  return "\x1b[" + std::to_string(standardCode(ink, 30)) + ';' + std::to_string(standardCode(paper, 40)) + 'm';
}

}  // namespace numerology
