/*
 * Checks that encoded sixel data decodes to the picture it came from, that graphics cells scale to
 * the terminal's cells, and that the terminal's reports are read within strict limits.
 * SixelDecoder plays the terminal: at_ moves once through the sequence, past the fixed start and
 * the size, then command by command. colour_, x_ and top_ carry the drawing state from one command
 * to the next.
 */
#include "console/terminal/sixel_image.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string_view>

#include "console/terminal/terminal_reports.h"

namespace numerology::testing {
namespace {

// Reads a sixel sequence back into palette indices the way a terminal draws
// it; pixels no sixel sets stay transparent.
struct DecodedSixel {
  // Pixels hold register numbers; they compare with palette indices because the encoder is
  // expected to use the index as the register.
  SixelImage image;
  std::vector<std::string> registers;  // "r;g;b" in percent, by register
};

// Stops at the first character that is no digit and leaves it to the caller: from "12;2" it
// returns 12 with at on the semicolon. Without digits it returns 0 and does not move.
int readNumber(std::string_view text, std::size_t& at) {
  int value = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
    value = value * 10 + (text[at++] - '0');
  }
  return value;
}

// The start of every sequence up to the image's size: 1:1 pixels, unset
// pixels transparent.
constexpr std::string_view kSixelStart = "\x1bP0;1;0q\"1;1;";

// Good for one decode, since x_ and top_ are not reset. It only views the sequence, which must
// outlive it; the result holds no view.
class SixelDecoder {
 public:
  explicit SixelDecoder(std::string_view sequence) : sequence_(sequence) {}

  DecodedSixel decode() {
    EXPECT_TRUE(sequence_.starts_with(kSixelStart)) << "1:1 pixels, unset pixels transparent";
    EXPECT_TRUE(sequence_.ends_with("\x1b\\"));
    at_ = kSixelStart.size();
    readSize();
    decoded_.registers.resize(kPaletteSize);
    // Leaves out the two closing bytes, Esc and backslash, which are no drawing commands.
    const std::size_t end = sequence_.size() - 2;
    while (at_ < end) readCommand(sequence_[at_++]);
    return decoded_;
  }

 private:
  void readSize() {
    SixelImage& image = decoded_.image;
    image.width = readNumber(sequence_, at_);
    ++at_;  // ;
    image.height = readNumber(sequence_, at_);
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
                        SixelImage::kTransparent);
  }

  void readCommand(char c) {
    switch (c) {
      case '#': readColour(); break;
      // Back to the left edge of the same band, so that another colour can be laid over it; '-'
      // goes on to the next band, six lines down.
      case '$': x_ = 0; break;
      case '-':
        x_ = 0;
        top_ += 6;
        break;
      case '!': {
        // "!10~" draws ten columns with all six pixels set: ~ is 126, and 126 - 63 = 63 has six
        // bits.
        const int repeat = readNumber(sequence_, at_);
        draw(sequence_[at_++], repeat);
        break;
      }
      default: draw(c, 1);
    }
  }

  // Selects a colour register, and sets it when a definition follows:
  // ;2;red;green;blue in percent.
  void readColour() {
    colour_ = readNumber(sequence_, at_);
    if (sequence_[at_] != ';') return;
    // For "#12;2;100;33;33" at_ stands on the first semicolon, and 3 steps over ";2;" to the red
    // value. The channels are appended, so a register defined twice would hold too long a string
    // and fail the comparison.
    at_ += 3;
    std::string& rgb = decoded_.registers[static_cast<std::size_t>(colour_)];
    for (int channel = 0; channel < 3; ++channel) {
      if (channel > 0) rgb += sequence_[at_++];
      rgb += std::to_string(readNumber(sequence_, at_));
    }
  }

  void draw(char sixel, int repeat) {
    EXPECT_TRUE(sixel >= 63 && sixel <= 126) << "not a sixel character: " << static_cast<int>(sixel);
    SixelImage& image = decoded_.image;
    for (int i = 0; i < repeat; ++i, ++x_) {
      for (int line = 0; line < 6; ++line) {
        // The lowest bit is the top line: 'B' is 66, 66 - 63 = 3, so the upper two pixels are set.
        // A column with no bits still moves x_ on, which is how gaps are made.
        if (((sixel - 63) >> line & 1) == 0) continue;
        const int y = top_ + line;
        EXPECT_LT(x_, image.width);
        EXPECT_LT(y, image.height) << "a sixel below the image";
        if (x_ < image.width && y < image.height) image.pixels[image.offset(x_, y)] = colour_;
      }
    }
  }

  std::string_view sequence_;
  std::size_t at_ = 0;
  DecodedSixel decoded_;
  int colour_ = 0;
  int x_ = 0;
  int top_ = 0;
};

DecodedSixel decodeSixel(std::string_view sequence) { return SixelDecoder(sequence).decode(); }

std::array<Rgb, kPaletteSize> standardPalette() {
  const Screen screen;
  std::array<Rgb, kPaletteSize> palette{};
  for (int index = 0; index < kPaletteSize; ++index) palette[static_cast<std::size_t>(index)] = screen.rgb(index);
  return palette;
}

TEST(SixelImageTest, EncodingReadsBackPixelForPixel) {
  SixelImage image;
  image.width = 37;
  image.height = 17;  // not a whole number of six-pixel bands
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Long runs, single pixels, transparent gaps and several colours a band.
      const int colour = (x < 10 && y % 3 == 0) ? 12 : (x > 20 && x < 30) ? (x + y) % 16 : (x == y) ? 1 : -1;
      // (25, 5) gives 30 % 16 = 14 and (12, 12) gives 1. (15, 2) gives -1, which has to equal
      // kTransparent for the comparison to hold.
      image.pixels.push_back(colour);
    }
  }

  const DecodedSixel decoded = decodeSixel(encodeSixel(image, standardPalette()));

  // Asserted first, so that the loop does not read outside a smaller decoded image.
  ASSERT_EQ(decoded.image.width, image.width);
  ASSERT_EQ(decoded.image.height, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) ASSERT_EQ(decoded.image.at(x, y), image.at(x, y)) << x << "," << y;
  }
  // Registers are in percent: a channel of 85 out of 255 reads 33.
  EXPECT_EQ(decoded.registers[12], "100;33;33") << "light red";
  EXPECT_EQ(decoded.registers[15], "100;100;100");
}

TEST(SixelImageTest, GraphicsCellsStretchOverTheTerminalsCellsAndTextStaysClear) {
  Screen screen;
  screen.drawCharacter(2, 1, U'9', 1);
  screen.drawLine(8, 16, 15, 31, 12);  // a diagonal through the cell at row 2, column 2
  CellFrame frame;
  frame.rows = 2;
  frame.cells.resize(static_cast<std::size_t>(frame.rows) * kTextColumns);
  frame.graphics.assign(static_cast<std::size_t>(frame.rows) * kTextColumns, false);
  // Marked by hand, and only here: the 9 in column 1 is on the screen too, but must leave no
  // pixels in the image.
  frame.graphics[CellFrame::index(2, 2)] = true;

  const SixelImage image = graphicsImage(screen, frame, 2, 2, CellSize{16, 32});

  ASSERT_EQ(image.width, kTextColumns * 16);
  ASSERT_EQ(image.height, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(image.at(x, y), SixelImage::kTransparent) << "the text cell";
    for (int x = 16; x < 32; ++x) {
      // Each screen pixel of the cell covers 2x2 pixels of the terminal's cell.
      const int expected = screen.pixel(8 + (x - 16) / 2, 16 + y / 2);
      ASSERT_EQ(image.at(x, y), expected) << x << "," << y;
    }
  }
}

TEST(TerminalReportsTest, SixelAndCellSizeAreReadFromTheAnswers) {
  // report, lists sixel
  const std::pair<const char*, bool> attributes[] = {
      {"?62;4;6;22c", true}, {"?63;1;2;4c", true}, {"?1;2c", false}, {"?4;6c", false}, {"?64;14;4c", true}};
  // The 4 counts only after the first parameter: "?62;4;6;22c" lists it, while in "?4;6c" it
  // stands first and does not.
  for (const auto& [report, sixel] : attributes) {
    EXPECT_TRUE(isDeviceAttributes(report)) << report;
    EXPECT_EQ(announcesSixel(report), sixel) << report;
  }
  EXPECT_FALSE(isDeviceAttributes("6;16;8t"));
  // The report gives height before width, the reverse of CellSize.
  EXPECT_EQ(cellSizeIn("6;16;8t"), (CellSize{8, 16}));
  EXPECT_EQ(cellSizeIn("6;0;0t"), std::nullopt);
  EXPECT_EQ(cellSizeIn("4;480;640t"), std::nullopt);
}

// A cell outside 4-64 x 8-128 pixels is no cell size, whether a terminal
// reports it or its window's pixels give it: an image sized by it would take
// memory without end, or overflow.
TEST(TerminalReportsTest, ACellSizeNoTerminalHasCountsAsNone) {
  // report, cell read from it
  const std::pair<const char*, std::optional<CellSize>> reports[] = {
      {"6;8;4t", CellSize{4, 8}},     {"6;128;64t", CellSize{64, 128}}, {"6;7;4t", std::nullopt},
      {"6;8;3t", std::nullopt},       {"6;129;64t", std::nullopt},      {"6;128;65t", std::nullopt},
      {"6;2000;2000t", std::nullopt}, {"6;16;30000000t", std::nullopt}, {"6;16;99999999999999t", std::nullopt},
      {"6;-16;8t", std::nullopt},
  };
  // Both limits are themselves allowed, and one pixel beyond either is refused. The number of
  // fourteen nines does not fit in 32 bits and must not wrap round to a plausible size.
  for (const auto& [report, cell] : reports) EXPECT_EQ(cellSizeIn(report), cell) << report;

  EXPECT_EQ(cellOfWindow(640, 400, 80, 25), (CellSize{8, 16}));
  EXPECT_EQ(cellOfWindow(160000, 50000, 80, 25), std::nullopt) << "2000 x 2000 pixel cells";
  EXPECT_EQ(cellOfWindow(0, 0, 80, 25), std::nullopt) << "no pixel size told";
  // No columns or rows must be caught before the division.
  EXPECT_EQ(cellOfWindow(640, 400, 0, 0), std::nullopt);
}

TEST(SixelImageTest, AnImplausibleCellMakesNoImage) {
  const Screen screen;
  const CellFrame frame = terminalFrame(screen, kPictureRows);
  // Over 80 columns a width of 30000000 would come to 2400000000 pixels, past the 2147483647 of a
  // 32-bit int, so the cell has to be refused before it is multiplied.
  for (const CellSize cell : {CellSize{2000, 2000}, CellSize{30000000, 16}, CellSize{0, 16}}) {
    const SixelImage image = graphicsImage(screen, frame, 1, kPictureRows, cell);
    EXPECT_EQ(image.width * image.height, 0) << cell.width << "x" << cell.height;
    EXPECT_TRUE(image.pixels.empty());
  }
}

}  // namespace
}  // namespace numerology::testing
