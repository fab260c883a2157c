#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "card/card_arguments.h"

namespace numerology {
namespace {

constexpr DateDigits kTypicalDate = {1, 5, 0, 7, 1, 9, 8, 5};

CardArguments parse(const std::vector<std::string_view>& arguments) { return parseCardArguments(arguments); }

// The UsageError message, or "" when the arguments are taken.
std::string refusalOf(const std::vector<std::string_view>& arguments) {
  try {
    parse(arguments);
  } catch (const UsageError& error) {
    return error.what();
  }
  return "";
}

std::string joined(const std::vector<std::string_view>& arguments) {
  std::string text;
  for (const std::string_view argument : arguments) text += "[" + std::string(argument) + "]";
  return text;
}

TEST(CardArguments, OptionsAndTheDateInAnyOrderChooseTheOutput) {
  // arguments, output, picture directory
  const struct {
    std::vector<std::string_view> arguments;
    CardOutput output;
    std::string_view directory;
  } cases[] = {
      {{"--name", "Anna", "15.07.1985"}, CardOutput::Text, ""},
      {{"15.07.1985", "--name", "Anna"}, CardOutput::Text, ""},
      {{"--json", "15.07.1985", "--name", "Anna"}, CardOutput::Json, ""},
      {{"--name", "Anna", "--png", "out dir", "15.07.1985"}, CardOutput::Pictures, "out dir"},
  };
  for (const auto& row : cases) {
    const CardArguments parsed = parse(row.arguments);
    EXPECT_FALSE(parsed.help) << joined(row.arguments);
    EXPECT_EQ(parsed.name, "Anna") << joined(row.arguments);
    EXPECT_EQ(parsed.date, kTypicalDate) << joined(row.arguments);
    EXPECT_EQ(parsed.output, row.output) << joined(row.arguments);
    EXPECT_EQ(parsed.pictureDirectory, row.directory) << joined(row.arguments);
  }
}

TEST(CardArguments, HelpWinsOverEverythingElse) {
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_TRUE(parse({"--bogus", "--help"}).help);
  EXPECT_FALSE(cardHelp().empty());
}

TEST(CardArguments, TheNameIsAnyTypableLineUpTo255Characters) {
  const std::string longest(255, 'x');
  for (const std::string_view name : {std::string_view(""), std::string_view(" ~!\"#,;"), std::string_view(longest)}) {
    EXPECT_EQ(parse({"--name", name, "15.07.1985"}).name, name);
  }
}

TEST(CardArguments, WrongArgumentsSayWhatIsWrong) {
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
      {{"--name", "Anna", "15.07.1985", "-j"}, "unknown option -j"},
      {{"--name", "Tab\there", "15.07.1985"}, "character 4 of the name, U+0009, cannot be typed"},
      {{"--name", "Del\x7f", "15.07.1985"}, "character 4 of the name, U+007F, cannot be typed"},
      {{"--name", "Алла", "15.07.1985"}, "character 1 of the name, U+0410, cannot be typed"},
      {{"--name", "Ren\xc3\xa9", "15.07.1985"}, "character 4 of the name, U+00E9, cannot be typed"},
      {{"--name", tooLong, "15.07.1985"}, "the name has 256 characters, but at most 255 can be typed"},
  };
  for (const auto& row : cases) {
    EXPECT_NE(refusalOf(row.arguments).find(row.message), std::string::npos)
        << joined(row.arguments) << " gave: " << refusalOf(row.arguments);
  }
}

TEST(CardArguments, OnlyDatesWrittenWithEightDigitsAreDates) {
  for (const std::string_view text : {"15.7.1985", "5.07.1985", "15.07.85", "15-07-1985", "15.07.1985 ", "15.o7.1985",
                                      "1507.1985.", "+5.07.1985", "", "15.07.19855"}) {
    try {
      parseBirthDate(text);
      ADD_FAILURE() << "\"" << text << "\" was taken for a date";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()),
                "\"" + std::string(text) + "\" is not a date written DD.MM.YYYY, such as 15.07.1985");
    }
  }
}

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
    EXPECT_EQ(refusalOf({"--name", "Anna", row.date}),
              row.message.empty() ? "" : std::string(row.date) + ": " + std::string(row.message))
        << row.date;
  }
}

}  // namespace
}  // namespace numerology
