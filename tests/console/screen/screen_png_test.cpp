#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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

TEST(ScreenPng, LibpngReadsBackEveryPixel) {
  IndexedImage runs = image(300, 200, 4);
  // Long runs and repeated rows, at distances up to the whole window.
  for (std::size_t at = 0; at < runs.pixels.size(); ++at) {
    if ((at / 977) % 3 != 0) runs.pixels[at] = static_cast<std::uint8_t>((at / 5000) % 4);
  }
  IndexedImage seeThrough = image(16, 16, 17);
  seeThrough.palette[3].alpha = 0;
  seeThrough.palette[9].alpha = 128;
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
  };
  for (const auto& row : cases) {
    const std::vector<std::uint8_t> png = encodePng(row.picture);
    EXPECT_EQ(testing::firstDifference(testing::decodePng(png), testing::asRgba(row.picture)), "") << row.name;
  }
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
