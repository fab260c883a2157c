#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "card/reading_card.h"
#include "tools/icon_image.h"

// make_icon DIR SIZE...: writes DIR/SIZExSIZE/apps/numerology.png for each
// size, in the layout of an icon theme, from the graph of the typical reading.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icon DIR SIZE...\n");
    return 2;
  }
  try {
    const numerology::ReadingCard card = numerology::runReading("", {1, 5, 0, 7, 1, 9, 8, 5});
    for (int at = 2; at < argc; ++at) {
      const int size = std::stoi(argv[at]);
      const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
      const std::filesystem::path directory = std::filesystem::path(argv[1]) / sizeName / "apps";
      std::filesystem::create_directories(directory);
      numerology::writePng(numerology::iconImage(card.lifeGraph.screen, size), (directory / "numerology.png").string());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_icon: %s\n", error.what());
    return 1;
  }
  return 0;
}
