/*
 * Calls runCardCommand in-process, with argument lists and streams of the test's own, and checks
 * the three things a caller sees: the returned status, the output text and the error text. Most
 * tests go through run, which captures both streams in strings; the failing-output test puts a
 * stream that breaks part-way in place of the output. Together they pin down the statuses: 0 for
 * success, 2 for wrong arguments, 1 when the output or the picture directory cannot be written or
 * made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "card/card_command.h"

namespace numerology {
namespace {

struct CommandResult {
  int status = 0;
  std::string out;
  std::string errors;
};

CommandResult run(const std::vector<std::string_view>& arguments) {
  std::ostringstream out;
  std::ostringstream errors;
  const int status = runCardCommand(arguments, out, errors);
  return {status, out.str(), errors.str()};
}

// The last row counts characters, not bytes: in "Ann\xc3\xa9" the two bytes after "Ann" are one
// UTF-8 letter, so the message must say character 4.
TEST(CardCommand, WrongArgumentsGiveOneLineAndStatus2) {
  // arguments, the start of the error line
  const struct {
    std::vector<std::string_view> arguments;
    std::string_view error;
  } cases[] = {
      {{}, "numerology-card: --name NAME is missing"},
      {{"--name", "Anna", "32.01.1985"}, "numerology-card: 32.01.1985: В месяце больше 31 дня не бывает"},
      {{"--name", "Anna", "15.7.1985"}, "numerology-card: \"15.7.1985\" is not a date"},
      {{"--name", "Ann\xc3\xa9", "15.07.1985"}, "numerology-card: character 4 of the name"},
  };
  for (const auto& row : cases) {
    const CommandResult result = run(row.arguments);
    EXPECT_EQ(result.status, 2) << row.error;
    EXPECT_EQ(result.out, "") << row.error;
    EXPECT_TRUE(result.errors.starts_with(row.error)) << result.errors;
    // The first line break is also the last character, so there is exactly one line. Empty text
    // would pass too, since npos equals size() - 1 wrapped round; the prefix check above rules
    // that out.
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << result.errors;
  }
}

TEST(CardCommand, HelpDocumentsEveryOption) {
  const CommandResult result = run({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
  for (const std::string_view option : {"--name NAME", "DD.MM.YYYY", "--json", "--png DIR", "grid.png", "-h, --help",
                                        "--version", "--name=Anna", "\"--\" ends the options", "Exit status"}) {
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
  }
}

TEST(CardCommand, EachOutputGoesToItsPlace) {
  const CommandResult text = run({"--name", "Anna", "15.07.1985"});
  EXPECT_EQ(text.status, 0);
  EXPECT_TRUE(text.out.starts_with("********************  РЕЗУЛЬТАТ  РАСЧЕТА")) << text.out;
  const CommandResult json = run({"--name", "Anna", "--json", "15.07.1985"});
  EXPECT_EQ(json.status, 0);
  EXPECT_TRUE(json.out.starts_with("{\n  \"name\": \"Anna\",\n")) << json.out;
  // The joined text is empty only if neither run wrote an error.
  EXPECT_EQ(text.errors + json.errors, "");
}

TEST(CardCommand, VersionIsOneLineNamingTheCommand) {
  const CommandResult result = run({"--version"});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.out.starts_with("numerology-card ")) << result.out;
  EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << result.out;
  EXPECT_EQ(result.errors, "");
}

// A stream that takes the first few characters and then fails, as a full
// disk does.
class FailingBuffer : public std::streambuf {
 protected:
  // No put area is ever set, so each character written arrives here. Returning eof makes the
  // ostream set its badbit, which is how the failure reaches the command.
  int_type overflow(int_type character) override {
    if (taken_ == kRoom) return traits_type::eof();
    ++taken_;
    return character;
  }

 private:
  // Less than the shortest output tested: the version line alone starts with the 16 characters of
  // "numerology-card ".
  static constexpr int kRoom = 10;
  int taken_ = 0;
};

TEST(CardCommand, OutputThatCannotBeWrittenGivesOneLineAndStatus1) {
  for (const std::vector<std::string_view>& arguments : std::vector<std::vector<std::string_view>>{
           {"--name", "Anna", "15.07.1985"}, {"--name", "Anna", "--json", "15.07.1985"}, {"--help"}, {"--version"}}) {
    FailingBuffer buffer;
    std::ostream out(&buffer);
    std::ostringstream errors;
    EXPECT_EQ(runCardCommand(arguments, out, errors), 1) << arguments.front();
    EXPECT_TRUE(errors.str().starts_with("numerology-card: cannot write the output")) << errors.str();
    EXPECT_EQ(errors.str().find('\n'), errors.str().size() - 1) << errors.str();
  }
}

// /dev/null is not a directory, so nothing can be made below it, even by root.
TEST(CardCommand, APictureDirectoryThatCannotBeMadeGivesStatus1) {
  const CommandResult result = run({"--name", "Anna", "--png", "/dev/null/pictures", "15.07.1985"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.errors.starts_with("numerology-card: cannot make the directory /dev/null/pictures: "))
      << result.errors;
}

// What a terminal would take for a command: set the title, clear the screen.
constexpr std::string_view kEscapes = "\x1b]0;TITLE\a\x1b[2J";
// Only the control bytes are rewritten, 0x1b as U+001B and 0x07 as U+0007; the printable rest of
// each sequence stays.
constexpr std::string_view kEscapesShown = "U+001B]0;TITLEU+0007U+001B[2J";

// Before the line's end.
bool hasControlBytes(std::string_view line) {
  // The final line break is left out, being a control byte itself.
  return std::ranges::any_of(line.substr(0, line.size() - 1), [](char byte) {
    // Where char is signed, a byte such as 0xff would be -1 and pass for a control code without
    // this cast.
    const auto code = static_cast<unsigned char>(byte);
    return code < 0x20 || code == 0x7f;
  });
}

TEST(CardCommand, EveryMessageThatQuotesAnArgumentNamesItsControlCharacters) {
  const std::string escapes(kEscapes);
  const std::string shown(kEscapesShown);
  // The leading dash makes this an option. The rows hold views into these strings, which must
  // outlive them.
  const std::string option = "-" + escapes;
  const std::string directory = "/dev/null/" + escapes;
  // arguments, the error line
  const struct {
    std::vector<std::string_view> arguments;
    std::string message;
  } cases[] = {
      {{"--name", "A", escapes}, "\"" + shown + "\" is not a date written DD.MM.YYYY, such as 15.07.1985"},
      {{"--name", "A", option, "15.07.1985"}, "unknown option -" + shown + " (see --help)"},
      {{"--name", option, "15.07.1985"},
       "--name needs a name, but -" + shown + " is an option (write --name=-" + shown + " to mean it)"},
      {{"--name", "A", "--png", directory, "15.07.1985"},
       "cannot make the directory /dev/null/" + shown + ": Not a directory"},
      {{"--name", "A", "\xff.07.1985"}, R"("\xff.07.1985" is not a date written DD.MM.YYYY, such as 15.07.1985)"},
  };
  // The last row's byte 0xff is not valid UTF-8 and has no code point to name, so the message
  // spells it as the four characters \xff.
  for (const auto& row : cases) {
    std::ostringstream out;
    std::ostringstream errors;
    runCardCommand(row.arguments, out, errors);
    EXPECT_EQ(errors.str(), "numerology-card: " + row.message + "\n");
    EXPECT_FALSE(hasControlBytes(errors.str())) << row.message;
  }
}

}  // namespace
}  // namespace numerology
