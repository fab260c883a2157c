#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/screen/screen_png.h"
#include "tests/support/screen_png.h"

namespace numerology {
namespace {

// A deterministic byte sequence without long repeats, so that the encoder
// writes literals and short matches as well as long runs.
std::uint8_t scrambled(std::size_t at) { return static_cast<std::uint8_t>((at * 2654435761U) >> 13); }

// A file where a directory would have to be.
void createEmptyFile(const std::filesystem::path& path) { const std::ofstream created(path); }

IndexedImage image(int width, int height, int colours) {
  IndexedImage result{width, height, {}, {}};
  for (int entry = 0; entry < colours; ++entry) {
    const auto level = static_cast<std::uint8_t>(entry * 255 / std::max(1, colours - 1));
    result.palette.push_back({level, static_cast<std::uint8_t>(255 - level), 7, 255});
  }
  for (std::size_t at = 0; at < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++at) {
    result.pixels.push_back(static_cast<std::uint8_t>(scrambled(at) % colours));
  }
  return result;
}

// The bit depth that the file's header gives.
int bitDepthOf(const std::vector<std::uint8_t>& png) {
  constexpr std::size_t kDepthAt = 8 + 8 + 8;  // signature, IHDR's length and type, width and height
  return png.at(kDepthAt);
}

// A picture whose pixels use only some of the palette's entries, in a pattern
// of the given width.
IndexedImage someEntriesUsed(int width, std::initializer_list<std::uint8_t> used) {
  IndexedImage picture = image(width, 9, 16);
  const std::vector<std::uint8_t> indices(used);
  for (std::size_t at = 0; at < picture.pixels.size(); ++at)
    picture.pixels[at] = indices[scrambled(at) % indices.size()];
  return picture;
}

TEST(ScreenPng, LibpngReadsBackEveryPixel) {
  IndexedImage runs = image(300, 200, 4);
  // Long runs and repeated rows, at distances up to the whole window.
  for (std::size_t at = 0; at < runs.pixels.size(); ++at) {
    if ((at / 977) % 3 != 0) runs.pixels[at] = static_cast<std::uint8_t>((at / 5000) % 4);
  }
  IndexedImage seeThrough = image(16, 16, 17);
  seeThrough.palette[3].alpha = 0;
  seeThrough.palette[9].alpha = 128;
  // Rows that repeat the row above them, among rows that differ from it.
  IndexedImage repeatedRows = image(33, 40, 3);
  for (int y = 1; y < repeatedRows.height; ++y) {
    if (y % 7 == 0) continue;
    for (int x = 0; x < repeatedRows.width; ++x) {
      repeatedRows.pixels[repeatedRows.offset(x, y)] = repeatedRows.pixels[repeatedRows.offset(x, y - 1)];
    }
  }
  // An entry that no pixel uses, not opaque, ahead of one that pixels use.
  IndexedImage unusedSeeThrough = someEntriesUsed(10, {2, 5, 7});
  unusedSeeThrough.palette[3].alpha = 0;
  unusedSeeThrough.palette[7].alpha = 100;
  // name, picture
  const struct {
    const char* name;
    IndexedImage picture;
  } cases[] = {
      {"one pixel", image(1, 1, 1)},
      {"scrambled bytes of 256 colours", image(257, 131, 256)},
      {"runs far apart", runs},
      {"palette with transparency", seeThrough},
      {"a blank screen", screenImage(Screen{})},
      {"two colours in rows of 13 pixels", someEntriesUsed(13, {4, 11})},
      {"three colours in rows of 7 pixels", someEntriesUsed(7, {0, 6, 15})},
      {"nine colours in rows of 5 pixels", someEntriesUsed(5, {1, 2, 3, 5, 8, 9, 10, 14, 15})},
      {"repeated rows", repeatedRows},
      {"an unused entry that is not opaque", unusedSeeThrough},
  };
  for (const auto& row : cases) {
    const std::vector<std::uint8_t> png = encodePng(row.picture);
    EXPECT_EQ(testing::firstDifference(testing::decodePng(png), testing::asRgba(row.picture)), "") << row.name;
  }
}

TEST(ScreenPng, PixelsTakeTheFewestBitsThatTheColoursTheyUseNeed) {
  // entries used, bits a pixel
  const struct {
    std::initializer_list<std::uint8_t> used;
    int depth;
  } cases[] = {
      {{9}, 1},
      {{0, 15}, 1},
      {{1, 12, 13}, 2},
      {{3, 4, 5, 6}, 2},
      {{0, 1, 10, 12, 14}, 4},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 4},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(bitDepthOf(encodePng(someEntriesUsed(16, row.used))), row.depth) << row.used.size() << " colours";
  }
  EXPECT_EQ(bitDepthOf(encodePng(image(16, 16, 17))), 8) << "17 colours";
}

TEST(ScreenPng, ScreenPicturesShowThePaletteAsSet) {
  Screen screen;
  screen.setPaletteEntry(0, 63);
  screen.drawFilledBox(10, 10, 20, 30, 12);
  const IndexedImage picture = screenImage(screen);
  ASSERT_EQ(picture.palette.size(), 16U);
  EXPECT_EQ(picture.palette[0], (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(picture.pixels[15 * kScreenWidth + 15], 12);
  EXPECT_EQ(picture.pixels[5 * kScreenWidth + 5], 0);
}

TEST(ScreenPng, WritingToAPathThatCannotBeAFileNamesIt) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "numerology_png_test_file";
  createEmptyFile(file);
  const std::string path = (file / "picture.png").string();
  try {
    writeScreenPng(Screen{}, path);
    ADD_FAILURE() << "wrote " << path;
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("cannot write " + path + ": "), std::string::npos) << error.what();
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace numerology
