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

// What the command line asks for: a reading, or only the help or the version.
enum class CardRequest { Reading, Help, Version };

enum class CardOutput { Text, Json, Pictures };

struct CardArguments {
  CardRequest request = CardRequest::Reading;
  std::string name;
  DateDigits date{};
  CardOutput output = CardOutput::Text;
  std::string pictureDirectory;
};

// The arguments after the program name. An option with a value takes it as
// the next argument or after "=" (--name=Anna); "--" ends the options. The
// first --help, -h or --version among the options asks for that alone, and
// nothing else is checked. Throws UsageError for a missing, repeated or
// unknown argument, an option where a value should be, a value given to an
// option without one, a name that cannot be typed, and a date that is
// malformed or that the program's entry refuses.
CardArguments parseCardArguments(std::span<const std::string_view> arguments);

// A date written DD.MM.YYYY. Throws UsageError as parseCardArguments does.
DateDigits parseBirthDate(std::string_view text);

// Why a reading of this name and date, written DD.MM.YYYY, would be refused,
// by the same checks as the command line's: a name that cannot be typed, a
// date that the program's entry refuses, or a date not written DD.MM.YYYY.
enum class ReadingRefusal { None, Name, Date, Malformed };
ReadingRefusal readingRefusal(std::string_view name, std::string_view date);

// The text of --help.
std::string_view cardHelp();

// The line of --version: the command's name and the project's version.
std::string_view cardVersion();

}  // namespace numerology
