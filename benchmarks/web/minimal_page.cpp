// The reference for the page's figures: a minimal Emscripten program that
// does only what is measured. It puts one white 640x480 frame on the canvas
// and, for each key, one black 8x16 cell at the next column, handing the
// page only the changed lines (minimal_page.js puts them on the canvas).
#include <array>
#include <cstddef>
#include <cstdint>

extern "C" {
// From minimal_page.js.
void minimalPagePut(const std::uint8_t* rgba, int firstLine, int lineCount);
// Called by minimal_page.js for each key.
void minimalPageKey();
}

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kColumns = kWidth / kCellWidth;

std::array<std::uint8_t, static_cast<std::size_t>(kWidth) * kHeight * 4> pixels;
int column = 0;

}  // namespace

void minimalPageKey() {
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = column * kCellWidth; x < (column + 1) * kCellWidth; ++x) {
      const auto at = static_cast<std::size_t>(y * kWidth + x) * 4;
      pixels[at] = pixels[at + 1] = pixels[at + 2] = 0;
    }
  }
  column = (column + 1) % kColumns;
  minimalPagePut(pixels.data(), 0, kCellHeight);
}

int main() {
  pixels.fill(0xff);
  minimalPagePut(pixels.data(), 0, kHeight);
  return 0;
}
