#include "card/card_arguments.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "phases/entry_rules.h"
#include "console/screen/utf8.h"

namespace numerology {

namespace {

// The help and the messages below say which names can be typed.
static_assert(kLongestName == 255 && isNameCharacter(32) && isNameCharacter(126) && !isNameCharacter(31) &&
              !isNameCharacter(127));

constexpr std::string_view kHelp =
    "Usage: numerology-card --name NAME DD.MM.YYYY [--json | --png DIR]\n"
    "\n"
    "Shows the numerology calculator's reading of one name and birth date without\n"
    "a window: the program's own phases run on a simulated screen and clock, with\n"
    "the answers typed for you (\"y\" to the graph question). It prints the summary\n"
    "screen's rows, the graph's ten levels and the final report's rows as UTF-8\n"
    "text, unless --json or --png asks for another form.\n"
    "\n"
    "  --name NAME  the name as it would be typed: printable ASCII (codes 32 to\n"
    "               126), at most 255 characters. The program reads it as any\n"
    "               typed line: leading blanks dropped, cut at the first comma.\n"
    "  DD.MM.YYYY   the birth date, eight digits, such as 15.07.1985. A date that\n"
    "               the program's entry refuses is refused with its message.\n"
    "  --json       print every value of the calculation as JSON instead\n"
    "  --png DIR    write title_screen.png, summary_screen.png, life_graph.png and\n"
    "               final_report.png into DIR instead, made when missing, exactly\n"
    "               as the program draws them\n"
    "  --help       show this text\n"
    "\n"
    "Exit status: 0 when done, 2 for a wrong argument, 1 when a picture cannot be\n"
    "written.\n";

std::string trimmedLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return std::string(first == std::string_view::npos ? "" : text.substr(first));
}

std::string codePointName(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

void checkName(std::string_view name) {
  const std::u32string characters = decodeUtf8(name);
  for (std::size_t at = 0; at < characters.size(); ++at) {
    const char32_t character = characters[at];
    if (isNameCharacter(character)) continue;
    throw UsageError("character " + std::to_string(at + 1) + " of the name, " + codePointName(character) +
                     ", cannot be typed: only printable ASCII (codes 32 to 126) can");
  }
  if (characters.size() > kLongestName) {
    throw UsageError("the name has " + std::to_string(characters.size()) +
                     " characters, but at most 255 can be typed");
  }
}

bool isDigit(char character) { return character >= '0' && character <= '9'; }

bool isWrittenDate(std::string_view text) {
  constexpr std::string_view kShape = "00.00.0000";
  if (text.size() != kShape.size()) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (kShape[at] == '.' ? text[at] != '.' : !isDigit(text[at])) return false;
  }
  return true;
}

// The value that follows an option such as --name; throws when there is none.
std::string_view optionValue(std::span<const std::string_view> arguments, std::size_t& at, std::string_view what) {
  if (at + 1 >= arguments.size()) throw UsageError(std::string(arguments[at]) + " needs " + std::string(what));
  return arguments[++at];
}

void setOnce(std::optional<std::string>& slot, std::string_view value, std::string_view what) {
  if (slot) throw UsageError(std::string(what) + " is given twice");
  slot = std::string(value);
}

}  // namespace

DateDigits parseBirthDate(std::string_view text) {
  if (!isWrittenDate(text)) {
    throw UsageError("\"" + std::string(text) + "\" is not a date written DD.MM.YYYY, such as 15.07.1985");
  }
  DateDigits date{};
  std::size_t next = 0;
  for (const char character : text) {
    if (isDigit(character)) date[next++] = character - '0';
  }
  if (const auto refusal = entryRefusal(date)) throw UsageError(std::string(text) + ": " + trimmedLeft(*refusal));
  return date;
}

CardArguments parseCardArguments(std::span<const std::string_view> arguments) {
  CardArguments parsed;
  std::optional<std::string> name;
  std::optional<std::string> date;
  std::optional<std::string> pictureDirectory;
  bool json = false;
  if (std::ranges::find(arguments, "--help") != arguments.end()) {
    parsed.help = true;
    return parsed;
  }
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (argument == "--name") setOnce(name, optionValue(arguments, at, "a name"), "--name");
    else if (argument == "--png") setOnce(pictureDirectory, optionValue(arguments, at, "a directory"), "--png");
    else if (argument == "--json") json = true;
    else if (argument.starts_with("-")) throw UsageError("unknown option " + std::string(argument) + " (see --help)");
    else setOnce(date, argument, "the birth date");
  }
  if (!name) throw UsageError("--name NAME is missing (see --help)");
  if (!date) throw UsageError("the birth date DD.MM.YYYY is missing (see --help)");
  if (json && pictureDirectory) throw UsageError("--json and --png cannot go together");
  if (pictureDirectory && pictureDirectory->empty()) throw UsageError("--png needs a directory");
  checkName(*name);
  parsed.name = *name;
  parsed.date = parseBirthDate(*date);
  if (json) parsed.output = CardOutput::Json;
  if (pictureDirectory) {
    parsed.output = CardOutput::Pictures;
    parsed.pictureDirectory = *pictureDirectory;
  }
  return parsed;
}

std::string_view cardHelp() { return kHelp; }

}  // namespace numerology
