#include <gtest/gtest.h>

#include <string>

#include "card/card_pictures.h"
#include "card/reading_card.h"
#include "console/screen/screen_png.h"
#include "tests/support/screen_png.h"

namespace numerology {
namespace {

// The README's pictures are the typical run's screens; when the program draws
// them differently, they are stale.
TEST(DocsPictures, EachCommittedPictureIsWhatTheProgramDrawsNow) {
  const ReadingCard card = runReading("Anna", {1, 5, 0, 7, 1, 9, 8, 5});
  for (const CardPicture& picture : cardPictures()) {
    const std::string path = std::string(NUMEROLOGY_DOCS_DIR) + "/" + std::string(picture.fileName);
    EXPECT_EQ(testing::firstDifference(testing::readPng(path), testing::asRgba(screenImage(picture.draw(card)))), "")
        << path << " no longer shows what the program draws; make it anew with\n"
        << "  numerology-card --name Anna --png docs 15.07.1985";
  }
}

}  // namespace
}  // namespace numerology
