#include "card/card_pictures.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "card/square_screen.h"
#include "console/screen/screen_png.h"

namespace numerology {

namespace {

constexpr CardPicture kPictures[] = {
    {"title_screen.png", [](const ReadingCard& card) { return card.titleScreen.screen; }},
    {"summary_screen.png", [](const ReadingCard& card) { return card.summaryScreen.screen; }},
    {"life_graph.png", [](const ReadingCard& card) { return card.lifeGraph.screen; }},
    {"final_report.png", [](const ReadingCard& card) { return card.finalReport.screen; }},
    {"grid.png", [](const ReadingCard& card) { return squareScreen(card.state, card.summaryScreen.screen); }},
};

}  // namespace

std::span<const CardPicture> cardPictures() { return kPictures; }

void writeCardPictures(const ReadingCard& card, const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) throw std::runtime_error("cannot make the directory " + directory + ": " + error.message());
  for (const CardPicture& picture : kPictures) {
    const std::filesystem::path path = std::filesystem::path(directory) / picture.fileName;
    writeScreenPng(picture.draw(card), path.string());
  }
}

}  // namespace numerology
