/*
 * Turns the command's arguments into a CardArguments, or throws UsageError with a one-line reason.
 * parseCardArguments splits the list at the first "--", looks for a bare request for the help or
 * the version, and only then collects the raw strings and checks them. Collecting finds unknown,
 * repeated and valueless options; the checks that follow find what is missing, contradictory or
 * not acceptable as a name or date. readingRefusal applies the same name and date checks to two
 * plain strings and answers with an enum instead of throwing.
 */
#include "card/card_arguments.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "console/screen/utf8.h"
#include "console/screen/visible_text.h"
#include "phases/entry_rules.h"

namespace numerology {

namespace {

// The help and the messages below say which names can be typed.
static_assert(kLongestName == 255 && isNameCharacter(32) && isNameCharacter(126) && !isNameCharacter(31) &&
              !isNameCharacter(127));

// The limits 255 and 32 to 126 are typed into this text by hand, as they are in nameRefusal's
// messages, so a change that trips the assertion above has to be made in both places. The exit
// statuses must likewise agree with the constants in card_command.cpp.
constexpr std::string_view kHelp =
    "Usage: numerology-card --name NAME [--json | --png DIR] [--] DD.MM.YYYY\n"
    "       numerology-card --help | --version\n"
    "\n"
    "Shows the numerology calculator's reading of one name and birth date without\n"
    "a window: the program's own phases run on a simulated screen and clock, with\n"
    "the answers typed for you (\"y\" to the graph question). It prints, as UTF-8\n"
    "text, the summary screen's rows, the square of Pythagoras (the energy counts\n"
    "as rows 1 4 7, 2 5 8, 3 6 9, with the counts along its lines), what each\n"
    "digit's count and each line tend to say in the tradition of such readings\n"
    "(wrapped to 80 characters), the graph's ten levels as the digits 0 to 9 it\n"
    "climbs through, and the final report's rows, unless --json or --png asks\n"
    "for another form.\n"
    "\n"
    "  --name NAME  the name as it would be typed: printable ASCII (codes 32 to\n"
    "               126), at most 255 characters. The program reads it as any\n"
    "               typed line: leading blanks dropped, cut at the first comma.\n"
    "  DD.MM.YYYY   the birth date, eight digits, such as 15.07.1985. A date that\n"
    "               the program's entry refuses is refused with its message.\n"
    "  --json       print every value of the calculation as JSON instead, the\n"
    "               square as \"grid\" and \"gridLines\", its texts as \"meanings\"\n"
    "  --png DIR    write title_screen.png, summary_screen.png, life_graph.png,\n"
    "               final_report.png and grid.png into DIR instead, made when\n"
    "               missing: four screens exactly as the program draws them and\n"
    "               the square in its font and colours. Each picture replaces its\n"
    "               file whole, and none does unless all five could be written.\n"
    "  -h, --help   show this text\n"
    "  --version    show the version\n"
    "\n"
    "An option's value can also follow \"=\", as in --name=Anna; a value that\n"
    "starts with \"-\" must. \"--\" ends the options.\n"
    "\n"
    "Exit status: 0 when done, 2 for a wrong argument, 1 when the output or a\n"
    "picture cannot be written.\n";

// Adjacent literals are joined by the compiler, so NUMEROLOGY_VERSION has to be defined as a
// quoted string.
constexpr std::string_view kVersion = "numerology-card " NUMEROLOGY_VERSION "\n";

// Drops spaces only, not tabs. An empty or all-blank text gives an empty string; it is handled
// apart because substr throws when started at npos.
std::string trimmedLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return std::string(first == std::string_view::npos ? "" : text.substr(first));
}

// What is wrong with the name, or nothing when it can be typed.
std::optional<std::string> nameRefusal(std::string_view name) {
  // Decoded first so that positions and the length count characters and not bytes: in "Zoë" the
  // refused one is character 3, counted from 1.
  const std::u32string characters = decodeUtf8(name);
  for (std::size_t at = 0; at < characters.size(); ++at) {
    const char32_t character = characters[at];
    if (isNameCharacter(character)) continue;
    return "character " + std::to_string(at + 1) + " of the name, " + codePointName(character) +
           ", cannot be typed: only printable ASCII (codes 32 to 126) can";
  }
  // Reached only when each character can be typed, so a name that is both too long and untypeable
  // is refused for its character. 255 characters pass and 256 do not; an empty name passes too.
  if (characters.size() > kLongestName) {
    return "the name has " + std::to_string(characters.size()) + " characters, but at most 255 can be typed";
  }
  return std::nullopt;
}

// Compares directly, because std::isdigit depends on the locale and is undefined for a negative
// char, which a byte of non-ASCII text can be.
bool isDigit(char character) { return character >= '0' && character <= '9'; }

// Checks the shape alone: dots at indexes 2 and 5, digits elsewhere. "1.7.1985" fails by its
// length and "15-07-1985" at index 2, while "99.99.9999" passes and is left to entryRefusal.
bool isWrittenDate(std::string_view text) {
  constexpr std::string_view kShape = "00.00.0000";
  if (text.size() != kShape.size()) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (kShape[at] == '.' ? text[at] != '.' : !isDigit(text[at])) return false;
  }
  return true;
}

// The digits of a date that isWrittenDate takes.
DateDigits writtenDateDigits(std::string_view text) {
  // "15.07.1985" becomes 1, 5, 0, 7, 1, 9, 8, 5. The index is not bounded here, so the caller must
  // have had isWrittenDate accept the text first.
  DateDigits date{};
  std::size_t next = 0;
  for (const char character : text) {
    if (isDigit(character)) date[next++] = character - '0';
  }
  return date;
}

enum class Option { Name, Png, Json, Help, Version };

struct OptionSpelling {
  std::string_view spelling;
  Option option;
  std::string_view needs;  // what its value is, or "" for an option without one
};

// Spellings are compared whole, so the order of rows does not matter and abbreviations are unknown
// options. A new option needs a row here and a case in the switch of writtenArguments; its third
// field is read only by optionValue, for the message about a missing value.
constexpr OptionSpelling kOptions[] = {
    {"--name", Option::Name, "a name"}, {"--png", Option::Png, "a directory"},
    {"--json", Option::Json, ""},       {"--help", Option::Help, ""},
    {"-h", Option::Help, ""},           {"--version", Option::Version, ""},
};

// "-" alone is no option: it is read, and refused, as a date.
bool isOption(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

// An option as written: its spelling, and the value after "=" when a long
// option carries one.
struct WrittenOption {
  std::string_view spelling;
  // Empty optional and empty text differ: "--name" has nothing attached, while "--name=" has an
  // attached value of no characters.
  std::optional<std::string_view> attached;
};

WrittenOption writtenOption(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  // Only the first "=" separates, so "--name=a=b" carries "a=b". A short option is never split:
  // "-h=x" stays whole and is then unknown.
  if (!argument.starts_with("--") || equals == std::string_view::npos) return {argument, std::nullopt};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// The reference points into the constant table, so it stays valid for the whole run. The message
// shows the argument as written, with any value after "=".
const OptionSpelling& knownOption(std::string_view argument) {
  const std::string_view spelling = writtenOption(argument).spelling;
  const auto* const known =
      std::find_if(std::begin(kOptions), std::end(kOptions),
                   [spelling](const OptionSpelling& option) { return option.spelling == spelling; });
  if (known == std::end(kOptions)) throw UsageError("unknown option " + visibleText(argument) + " (see --help)");
  return *known;
}

// The first --help, -h or --version written bare; the rest need not be valid.
std::optional<CardRequest> requestOtherThanReading(std::span<const std::string_view> options) {
  // Looks at each argument without regard to its neighbours, so "--name --help" asks for the help.
  // "--help=x" does not match and is refused later by refuseValue.
  for (const std::string_view argument : options) {
    if (argument == "--help" || argument == "-h") return CardRequest::Help;
    if (argument == "--version") return CardRequest::Version;
  }
  return std::nullopt;
}

// The value of the option at options[at], after its "=" or else the next
// argument, which is then used up. An option is never taken for a value:
// "--name --json" is an option missing its value, not the name "--json".
std::string_view optionValue(std::span<const std::string_view> options, std::size_t& at, const OptionSpelling& option) {
  const WrittenOption written = writtenOption(options[at]);
  if (written.attached) return *written.attached;
  const std::string spelling(option.spelling);
  // The span ends before "--", so in "--name -- Anna" the name counts as missing and is not taken
  // from behind the marker.
  if (at + 1 >= options.size()) throw UsageError(spelling + " needs " + std::string(option.needs));
  const std::string_view next = options[at + 1];
  // Anything longer than "-" that starts with a dash is refused here, known option or not. "-"
  // alone passes, so "--png -" means a directory of that name.
  if (isOption(next)) {
    const std::string shown = visibleText(next);
    throw UsageError(spelling + " needs " + std::string(option.needs) + ", but " + shown + " is an option (write " +
                     spelling + "=" + shown + " to mean it)");
  }
  // Advances the caller's index as well, so that the loop in writtenArguments does not read the
  // value again as a date.
  return options[++at];
}

// An empty value is refused too: "--json=" has something attached.
void refuseValue(std::string_view argument, const OptionSpelling& option) {
  if (writtenOption(argument).attached) throw UsageError(std::string(option.spelling) + " takes no value");
}

// Tests whether the slot was filled, not what it holds, so a repeat is refused even with the same
// value or after an empty one.
void setOnce(std::optional<std::string>& slot, std::string_view value, std::string_view what) {
  if (slot) throw UsageError(std::string(what) + " is given twice");
  slot = std::string(value);
}

// The arguments as written, each in its place, before any is checked.
struct WrittenArguments {
  // An unset optional means not given, which parseCardArguments must tell from given but empty.
  // json is a plain flag, so repeating --json does no harm.
  std::optional<std::string> name;
  std::optional<std::string> date;
  std::optional<std::string> pictureDirectory;
  bool json = false;
};

WrittenArguments writtenArguments(std::span<const std::string_view> options,
                                  std::span<const std::string_view> operands) {
  WrittenArguments written;
  for (std::size_t at = 0; at < options.size(); ++at) {
    const std::string_view argument = options[at];
    if (!isOption(argument)) {
      // Any word that is neither an option nor its value counts as the date. An unquoted "--name
      // Anna Maria 15.07.1985" therefore takes "Maria" as the date and fails at the real one as
      // given twice.
      setOnce(written.date, argument, "the birth date");
      continue;
    }
    const OptionSpelling& option = knownOption(argument);
    switch (option.option) {
      // The value is fetched before the slot is tested, so a second --name with nothing after it
      // is reported as lacking a name, not as a repeat.
      case Option::Name: setOnce(written.name, optionValue(options, at, option), "--name"); break;
      case Option::Png: setOnce(written.pictureDirectory, optionValue(options, at, option), "--png"); break;
      case Option::Json:
        refuseValue(argument, option);
        written.json = true;
        break;
      // Written bare, these asked for the help or the version before.
      case Option::Help:
      case Option::Version: refuseValue(argument, option); break;
    }
  }
  // After "--" even a word starting with "-" is a date. The slot is shared with the loop above, so
  // one date on each side of the marker is a repeat.
  for (const std::string_view operand : operands) setOnce(written.date, operand, "the birth date");
  return written;
}

}  // namespace

DateDigits parseBirthDate(std::string_view text) {
  if (!isWrittenDate(text)) {
    throw UsageError("\"" + visibleText(text) + "\" is not a date written DD.MM.YYYY, such as 15.07.1985");
  }
  const DateDigits date = writtenDateDigits(text);
  // The text can go into the message unescaped because the shape check has left only digits and
  // dots in it.
  if (const auto refusal = entryRefusal(date)) throw UsageError(std::string(text) + ": " + trimmedLeft(*refusal));
  return date;
}

// The order decides the answer when several things are wrong: the name comes first, and the shape
// must precede the entry's check, which needs digits that only a well-formed date yields.
ReadingRefusal readingRefusal(std::string_view name, std::string_view date) {
  if (nameRefusal(name)) return ReadingRefusal::Name;
  if (!isWrittenDate(date)) return ReadingRefusal::Malformed;
  if (entryRefusal(writtenDateDigits(date))) return ReadingRefusal::Date;
  return ReadingRefusal::None;
}

CardArguments parseCardArguments(std::span<const std::string_view> arguments) {
  const auto endOfOptions = std::find(arguments.begin(), arguments.end(), "--");
  const auto options = std::span(arguments.begin(), endOfOptions);
  // Without "--" the iterator is already the end, and stepping past it would be undefined, so the
  // operands are then an empty span.
  const auto operands = endOfOptions == arguments.end() ? std::span<const std::string_view>()
                                                        : std::span(std::next(endOfOptions), arguments.end());
  CardArguments parsed;
  if (const auto request = requestOtherThanReading(options)) {
    parsed.request = *request;
    return parsed;
  }
  const WrittenArguments written = writtenArguments(options, operands);
  if (!written.name) throw UsageError("--name NAME is missing (see --help)");
  if (!written.date) throw UsageError("the birth date DD.MM.YYYY is missing (see --help)");
  // Both tests look at whether --png was given, so "--json --png=" is reported as a conflict; the
  // empty directory is refused only when --png stands without --json.
  if (written.json && written.pictureDirectory) throw UsageError("--json and --png cannot go together");
  if (written.pictureDirectory && written.pictureDirectory->empty()) throw UsageError("--png needs a directory");
  if (const auto refusal = nameRefusal(*written.name)) throw UsageError(*refusal);
  parsed.name = *written.name;
  parsed.date = parseBirthDate(*written.date);
  // With neither option the output keeps its default, Text.
  if (written.json) parsed.output = CardOutput::Json;
  if (written.pictureDirectory) {
    parsed.output = CardOutput::Pictures;
    parsed.pictureDirectory = *written.pictureDirectory;
  }
  return parsed;
}

// This view and the one below refer to string literals, so callers may keep them for the whole
// run.
std::string_view cardHelp() { return kHelp; }

std::string_view cardVersion() { return kVersion; }

}  // namespace numerology
