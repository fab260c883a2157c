#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "card/reading_card.h"
#include "tools/icon_image.h"

namespace {

constexpr const char* kUsage =
    "usage: make_icon DIR SIZE...     (DIR/SIZExSIZE/apps/numerology.png for each size)\n"
    "       make_icon --maskable FILE.png SIZE\n"
    "       make_icon --window-icon FILE.cpp SIZE\n";

const numerology::Screen& typicalGraph() {
  static const numerology::ReadingCard card = numerology::runReading("", {1, 5, 0, 7, 1, 9, 8, 5});
  return card.lifeGraph.screen;
}

numerology::IndexedImage typicalIcon(int size) { return numerology::iconImage(typicalGraph(), size); }

void writeThemeIcons(const std::filesystem::path& themeDirectory, char** sizes, int count) {
  for (int at = 0; at < count; ++at) {
    const int size = std::stoi(sizes[at]);
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path directory = themeDirectory / sizeName / "apps";
    std::filesystem::create_directories(directory);
    numerology::writePng(typicalIcon(size), (directory / "numerology.png").string());
  }
}

// The icon as the C++ definition of kWindowIconRgba, for the window to show
// without opening a file.
void writeWindowIconSource(const std::string& path, int size) {
  const numerology::IndexedImage icon = typicalIcon(size);
  std::ofstream out(path);
  out << "// Drawn by tools/make_icon; do not edit.\n"
         "#include \"console/sdl/window_icon.h\"\n\n"
         "namespace numerology {\n\n"
         "const std::array<std::uint8_t, std::size_t{kWindowIconSize} * kWindowIconSize * 4> kWindowIconRgba = {";
  int written = 0;
  for (const std::uint8_t index : icon.pixels) {
    const numerology::Rgba colour = icon.palette[index];
    for (const int byte : {colour.red, colour.green, colour.blue, colour.alpha}) {
      out << (written++ % 16 == 0 ? "\n    " : " ") << byte << ",";
    }
  }
  out << "\n};\n\n}  // namespace numerology\n";
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

// The program's icon, from the graph of the typical reading: in the layout of
// an icon theme, as a maskable picture for the page, or as source code for
// the window.
int main(int argc, char** argv) {
  try {
    const std::string_view option = argc > 1 ? argv[1] : "";
    if (argc == 4 && option == "--window-icon") {
      writeWindowIconSource(argv[2], std::stoi(argv[3]));
    } else if (argc == 4 && option == "--maskable") {
      numerology::writePng(numerology::maskableIconImage(typicalGraph(), std::stoi(argv[3])), argv[2]);
    } else if (argc >= 3 && std::string_view(argv[1]).substr(0, 1) != "-") {
      writeThemeIcons(argv[1], argv + 2, argc - 2);
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_icon: %s\n", error.what());
    return 1;
  }
  return 0;
}
