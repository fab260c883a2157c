#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "phases/date_digits.h"

namespace numerology {

// The command line asks for something that cannot be done; the message says
// what, in one line.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class CardOutput { Text, Json, Pictures };

struct CardArguments {
  bool help = false;
  std::string name;
  DateDigits date{};
  CardOutput output = CardOutput::Text;
  std::string pictureDirectory;
};

// The arguments after the program name. Throws UsageError for a missing or
// unknown argument, a name that cannot be typed, and a date that is malformed
// or that the program's entry refuses.
CardArguments parseCardArguments(std::span<const std::string_view> arguments);

// A date written DD.MM.YYYY. Throws UsageError as parseCardArguments does.
DateDigits parseBirthDate(std::string_view text);

// The text of --help.
std::string_view cardHelp();

}  // namespace numerology
