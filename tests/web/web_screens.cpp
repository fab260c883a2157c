#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "console/headless/headless_backend.h"
#include "console/screen/shown_text.h"
#include "console/screen/utf8.h"
#include "phases/phases.h"

// web_screens [--rows] KEYS: runs the program on the headless backend with the keys,
// and writes to standard output the screen as it is shown each time the
// program asks for a key: the first before the first key, the last after the
// last key. The browser tests wait for each of them on the page's canvas.
//
// KEYS is UTF-8; a line feed stands for Enter, a backspace for Backspace, an
// escape for Esc and a STX (\x02) for the Left arrow.
//
// Each screen is 1 byte of cursor row and 1 of cursor column (the cursor's
// underline is no part of the picture), then the 16 palette colours as red,
// green and blue bytes, then the 640x480 palette indices row by row. With
// --rows, each screen is instead the text of its 25 rows as the program gives
// them out (shownRow), a line each in UTF-8.

namespace numerology {
namespace {

enum class Output { Pictures, Rows };

class ScreenWriter : public HeadlessBackend {
 public:
  explicit ScreenWriter(Output output) : output_(output) {}

  void present(const Screen& screen, const InputCursor& cursor) override {
    HeadlessBackend::present(screen, cursor);
    shown_ = screen;
    cursor_ = cursor;
  }

  std::optional<Key> nextKey(double deadline) override {
    write();
    return HeadlessBackend::nextKey(deadline);
  }

 private:
  void write() const {
    if (output_ == Output::Rows) {
      writeRows();
    } else {
      writePicture();
    }
  }

  void writeRows() const {
    for (int row = 1; row <= kTextRows; ++row) {
      std::string line;
      for (const char32_t character : shownRow(shown_, row)) line += encodeUtf8(character);
      std::puts(line.c_str());
    }
  }

  void writePicture() const {
    std::putchar(cursor_.row);
    std::putchar(cursor_.column);
    for (int index = 0; index < kPaletteSize; ++index) {
      const Rgb colour = shown_.rgb(index);
      std::putchar(colour.red);
      std::putchar(colour.green);
      std::putchar(colour.blue);
    }
    std::fwrite(shown_.pixels().data(), 1, shown_.pixels().size(), stdout);
  }

  Output output_;
  Screen shown_;
  InputCursor cursor_;
};

void script(ScreenWriter& backend, std::string_view keys) {
  std::string characters;
  const auto typeCharacters = [&] {
    backend.type(characters);
    characters.clear();
  };
  for (const char byte : keys) {
    std::optional<Key::Kind> kind;
    switch (byte) {
      case '\n': kind = Key::Kind::Enter; break;
      case '\b': kind = Key::Kind::Backspace; break;
      case '\x1b': kind = Key::Kind::Escape; break;
      case '\x02': kind = Key::Kind::Left; break;
      default: characters += byte; break;
    }
    if (!kind) continue;
    typeCharacters();
    backend.press(*kind);
  }
  typeCharacters();
}

}  // namespace
}  // namespace numerology

int main(int argc, char** argv) {
  const bool rows = argc == 3 && std::string_view(argv[1]) == "--rows";
  if (argc != 2 && !rows) {
    std::fprintf(stderr, "usage: web_screens [--rows] KEYS\n");
    return 2;
  }
  try {
    numerology::MusicPlayer player;
    numerology::ScreenWriter backend(rows ? numerology::Output::Rows : numerology::Output::Pictures);
    numerology::script(backend, argv[argc - 1]);
    numerology::Console console(backend, player);
    numerology::Program program(console);
    numerology::runLoop(program);
  } catch (const numerology::KeysExhausted&) {
    // The program asks for a key after the last one: the end of the script.
  } catch (const std::exception& error) {
    std::fprintf(stderr, "web_screens: %s\n", error.what());
    return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
