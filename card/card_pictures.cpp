#include "card/card_pictures.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "console/screen/screen_png.h"

namespace numerology {

namespace {

constexpr CardPicture kPictures[] = {
    {"title_screen.png", &ReadingCard::titleScreen},
    {"summary_screen.png", &ReadingCard::summaryScreen},
    {"life_graph.png", &ReadingCard::lifeGraph},
    {"final_report.png", &ReadingCard::finalReport},
};

}  // namespace

std::span<const CardPicture> cardPictures() { return kPictures; }

void writeCardPictures(const ReadingCard& card, const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) throw std::runtime_error("cannot make the directory " + directory + ": " + error.message());
  for (const CardPicture& picture : kPictures) {
    const std::filesystem::path path = std::filesystem::path(directory) / picture.fileName;
    writeScreenPng((card.*picture.screen).screen, path.string());
  }
}

}  // namespace numerology
