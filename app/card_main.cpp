#include <iostream>
#include <string_view>
#include <vector>

#include "card/card_command.h"

// numerology-card: a reading of the calculator as text, JSON or pictures,
// made by the program's own phases without a window.
int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return numerology::runCardCommand(arguments, std::cout, std::cerr);
}
