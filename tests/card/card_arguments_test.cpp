/*
 * Checks how command-line arguments turn into a CardArguments value or a UsageError. Tables of
 * argument lists go through parse when they should be taken and mostly through refusalOf when the
 * message matters, while joined names the failing row. The last two tests look at the date alone:
 * first its written form, through parseBirthDate, then its day and month limits, through the whole
 * parser. The tests share no changing state.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "card/card_arguments.h"

namespace numerology {
namespace {

// One digit per element, day, month, then year: 15.07.1985.
constexpr DateDigits kTypicalDate = {1, 5, 0, 7, 1, 9, 8, 5};

// The vector parameter lets a test write its arguments as a braced list.
CardArguments parse(const std::vector<std::string_view>& arguments) { return parseCardArguments(arguments); }

// The UsageError message, or "" when the arguments are taken.
std::string refusalOf(const std::vector<std::string_view>& arguments) {
  try {
    // The result is dropped, as only the exception counts. Anything other than a UsageError passes
    // through and fails the test.
    parse(arguments);
  } catch (const UsageError& error) {
    return error.what();
  }
  return "";
}

// Brackets keep empty arguments and inner spaces visible: "--png" and "" become [--png][].
std::string joined(const std::vector<std::string_view>& arguments) {
  std::string text;
  for (const std::string_view argument : arguments) text += "[" + std::string(argument) + "]";
  return text;
}

// Every row carries the same date, so the rows differ in order, spelling and output only.
// "--name=" gives an empty name, which is accepted, unlike a missing one. In "--name=-A=B-" the
// first "=" ends the option and the second stays in the name.
TEST(CardArguments, OptionsAndTheDateInAnyOrderChooseTheOutput) {
  // arguments, name, output, picture directory
  const struct {
    std::vector<std::string_view> arguments;
    std::string_view name;
    CardOutput output;
    // Empty in every row whose output is not Pictures.
    std::string_view directory;
  } cases[] = {
      {{"--name", "Anna", "15.07.1985"}, "Anna", CardOutput::Text, ""},
      {{"15.07.1985", "--name", "Anna"}, "Anna", CardOutput::Text, ""},
      {{"--json", "15.07.1985", "--name", "Anna"}, "Anna", CardOutput::Json, ""},
      {{"--name", "Anna", "--png", "out dir", "15.07.1985"}, "Anna", CardOutput::Pictures, "out dir"},
      // A value after "=", which may start with "-" or hold "=" itself.
      {{"--name=Anna", "15.07.1985"}, "Anna", CardOutput::Text, ""},
      {{"--name=", "15.07.1985"}, "", CardOutput::Text, ""},
      {{"--name=-A=B-", "15.07.1985"}, "-A=B-", CardOutput::Text, ""},
      {{"--png=--json", "--name", "Anna", "15.07.1985"}, "Anna", CardOutput::Pictures, "--json"},
      // "--" ends the options; what follows is the date.
      {{"--name", "Anna", "--", "15.07.1985"}, "Anna", CardOutput::Text, ""},
      {{"--json", "--name", "Anna", "--", "15.07.1985"}, "Anna", CardOutput::Json, ""},
  };
  for (const auto& row : cases) {
    const CardArguments parsed = parse(row.arguments);
    EXPECT_EQ(parsed.request, CardRequest::Reading) << joined(row.arguments);
    EXPECT_EQ(parsed.name, row.name) << joined(row.arguments);
    EXPECT_EQ(parsed.date, kTypicalDate) << joined(row.arguments);
    EXPECT_EQ(parsed.output, row.output) << joined(row.arguments);
    EXPECT_EQ(parsed.pictureDirectory, row.directory) << joined(row.arguments);
  }
}

TEST(CardArguments, TheFirstHelpOrVersionAmongTheOptionsWinsOverEverythingElse) {
  // arguments, what they ask for
  const struct {
    std::vector<std::string_view> arguments;
    CardRequest request;
  } cases[] = {
      {{"--help"}, CardRequest::Help},
      {{"-h"}, CardRequest::Help},
      {{"--version"}, CardRequest::Version},
      {{"--bogus", "--help"}, CardRequest::Help},
      {{"--name", "Anna", "-h", "32.13.1985"}, CardRequest::Help},
      {{"--version", "--help"}, CardRequest::Version},
      {{"--name", "Anna", "--help", "--version"}, CardRequest::Help},
      {{"--name", "--version", "15.07.1985"}, CardRequest::Version},
  };
  // Only the request is compared; the rows promise nothing about name, date or output here.
  for (const auto& row : cases) EXPECT_EQ(parse(row.arguments).request, row.request) << joined(row.arguments);
  EXPECT_FALSE(cardHelp().empty());
}

TEST(CardArguments, TheNameIsAnyTypableLineUpTo255Characters) {
  // Owns the characters that the view in the loop points to, so it has to outlive the loop.
  const std::string longest(255, 'x');
  for (const std::string_view name : {std::string_view(""), std::string_view(" ~!\"#,;"), std::string_view(longest)}) {
    EXPECT_EQ(parse({"--name", name, "15.07.1985"}).name, name);
  }
}

// When several things are wrong, the rows also fix which one is reported: an empty list complains
// of the name, not the date. After "--", the words "--name" and "Anna" count as two dates, so the
// repetition is reported before either is checked as a date. Positions in a name count characters,
// not bytes: the bytes c3 a9 in the "Ren" row are the single character 4, U+00E9.
TEST(CardArguments, WrongArgumentsSayWhatIsWrong) {
  // One more than the longest name allowed. The table keeps a view of it, so it must be declared
  // first and live as long.
  const std::string tooLong(256, 'x');
  // arguments, a part of the message
  const struct {
    std::vector<std::string_view> arguments;
    std::string_view message;
  } cases[] = {
      {{}, "--name NAME is missing"},
      {{"15.07.1985"}, "--name NAME is missing"},
      {{"--name", "Anna"}, "the birth date DD.MM.YYYY is missing"},
      {{"15.07.1985", "--name"}, "--name needs a name"},
      {{"--name", "Anna", "15.07.1985", "--png"}, "--png needs a directory"},
      {{"--name", "Anna", "15.07.1985", "--png", ""}, "--png needs a directory"},
      {{"--name", "Anna", "--name", "Olga", "15.07.1985"}, "--name is given twice"},
      {{"--name", "Anna", "15.07.1985", "16.07.1985"}, "the birth date is given twice"},
      {{"--name", "Anna", "15.07.1985", "--json", "--png", "out"}, "--json and --png cannot go together"},
      {{"--name", "Anna", "15.07.1985", "-j"}, "unknown option -j (see --help)"},
      {{"--nam=Anna", "15.07.1985"}, "unknown option --nam=Anna (see --help)"},
      {{"--name", "Anna", "15.07.1985", "-h=1"}, "unknown option -h=1 (see --help)"},
      // An option where a value should be is not taken for the value.
      {{"--png", "--json", "15.07.1985", "--name", "Anna"},
       "--png needs a directory, but --json is an option (write --png=--json to mean it)"},
      {{"--name", "--json", "15.07.1985"}, "--name needs a name, but --json is an option"},
      {{"--name", "-A", "15.07.1985"}, "--name needs a name, but -A is an option"},
      {{"--name", "--", "15.07.1985"}, "--name needs a name"},
      {{"--name", "Anna", "--png=", "15.07.1985"}, "--png needs a directory"},
      {{"--name", "Anna", "--json=yes", "15.07.1985"}, "--json takes no value"},
      {{"--name", "Anna", "--help=me", "15.07.1985"}, "--help takes no value"},
      {{"--name", "Anna", "--version=2", "15.07.1985"}, "--version takes no value"},
      // After "--" nothing is an option.
      {{"--name", "Anna", "--", "--help"}, "\"--help\" is not a date"},
      {{"--name", "Anna", "--", "15.07.1985", "--json"}, "the birth date is given twice"},
      {{"--", "--name", "Anna", "15.07.1985"}, "the birth date is given twice"},
      {{"--name", "Anna", "-"}, "\"-\" is not a date"},
      {{"--name", "Tab\there", "15.07.1985"}, "character 4 of the name, U+0009, cannot be typed"},
      {{"--name", "Del\x7f", "15.07.1985"}, "character 4 of the name, U+007F, cannot be typed"},
      {{"--name", "Алла", "15.07.1985"}, "character 1 of the name, U+0410, cannot be typed"},
      {{"--name", "Ren\xc3\xa9", "15.07.1985"}, "character 4 of the name, U+00E9, cannot be typed"},
      {{"--name", tooLong, "15.07.1985"}, "the name has 256 characters, but at most 255 can be typed"},
  };
  for (const auto& row : cases) {
    // A part of the message is enough, so hints may follow it. Arguments that are wrongly accepted
    // give "", in which no message is found, and the row fails.
    EXPECT_NE(refusalOf(row.arguments).find(row.message), std::string::npos)
        << joined(row.arguments) << " gave: " << refusalOf(row.arguments);
  }
}

// Each text breaks the form in its own way: a missing or extra digit, another separator, a
// trailing space, a letter for a zero, a sign in place of a digit. "1507.1985." has eight digits
// and two points, but in the wrong places.
TEST(CardArguments, OnlyDatesWrittenWithEightDigitsAreDates) {
  for (const std::string_view text : {"15.7.1985", "5.07.1985", "15.07.85", "15-07-1985", "15.07.1985 ", "15.o7.1985",
                                      "1507.1985.", "+5.07.1985", "", "15.07.19855"}) {
    try {
      parseBirthDate(text);
      // Reached only when nothing was thrown. It does not stop the test, so the remaining texts
      // are still tried.
      ADD_FAILURE() << "\"" << text << "\" was taken for a date";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()),
                "\"" + std::string(text) + "\" is not a date written DD.MM.YYYY, such as 15.07.1985");
    }
  }
}

// The day is checked before the month: 00.20.1985 is refused for its zero day although month 20 is
// wrong too. Month lengths play no part, so 31.02.1985 is taken, and so is the year 0000.
TEST(CardArguments, DatesTheEntryRefusesGiveItsMessage) {
  // date, the message that follows "DATE: "; "" for a date the entry takes
  const struct {
    std::string_view date;
    std::string_view message;
  } cases[] = {
      {"31.02.1985", ""},
      {"01.10.0000", ""},
      {"09.12.2999", ""},
      {"40.01.1985", "В месяце больше 31 дня не бывает"},
      {"32.01.1985", "В месяце больше 31 дня не бывает"},
      {"00.01.1985", "Нулевой даты не бывает"},
      {"00.20.1985", "Нулевой даты не бывает"},
      {"15.20.1985", "В году больше 12 месяцев не бывает"},
      {"15.13.1985", "В году больше 12 месяцев не бывает"},
      {"15.00.1985", "Нулевого месяца не бывает"},
  };
  for (const auto& row : cases) {
    // Compares the whole message, unlike the table of wrong arguments. An accepted date expects
    // "", which is what refusalOf returns when nothing is thrown.
    EXPECT_EQ(refusalOf({"--name", "Anna", row.date}),
              row.message.empty() ? "" : std::string(row.date) + ": " + std::string(row.message))
        << row.date;
  }
}

}  // namespace
}  // namespace numerology
