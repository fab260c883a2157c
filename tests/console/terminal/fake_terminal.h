#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/screen.h"

namespace numerology::testing {

// A cell of a terminal as a person sees it: the character, its colours (none
// for the terminal's default), and how often it was written.
struct SeenCell {
  char32_t character = U' ';
  std::optional<Rgb> ink;
  std::optional<Rgb> paper;
  int writes = 0;
};

// Just enough of a terminal to read what the backend sends, or what tmux gives
// back with capture-pane -e: cursor moves, erasing the screen, colours (exact,
// or the 16 standard ones, which it shows as the palette's standard colours)
// and UTF-8 text. Any other sequence fails the test that sent it.
class FakeTerminal {
 public:
  FakeTerminal(int columns, int rows);

  void feed(std::string_view bytes);

  const SeenCell& at(int row, int column) const;
  // The characters of a row, trailing blanks dropped.
  std::string text(int row) const;
  // How many cells were written since the last call.
  int takeWrites();

 private:
  void controlSequence(std::string_view parameters, char final);
  void selectGraphicRendition(std::string_view parameters);
  void put(char32_t character);
  std::size_t offset(int row, int column) const;

  int columns_;
  int rows_;
  std::vector<SeenCell> cells_;
  int row_ = 1;
  int column_ = 1;
  std::optional<Rgb> ink_;
  std::optional<Rgb> paper_;
  int writes_ = 0;
};

}  // namespace numerology::testing
