#include <gtest/gtest.h>

#include <sstream>
#include <string>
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
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << result.errors;
  }
}

TEST(CardCommand, HelpDocumentsEveryOption) {
  const CommandResult result = run({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
  for (const std::string_view option : {"--name NAME", "DD.MM.YYYY", "--json", "--png DIR", "--help", "Exit status"}) {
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
  EXPECT_EQ(text.errors + json.errors, "");
}

TEST(CardCommand, APictureDirectoryThatCannotBeMadeGivesStatus1) {
  const CommandResult result = run({"--name", "Anna", "--png", "/dev/null/pictures", "15.07.1985"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.errors.starts_with("numerology-card: cannot make the directory /dev/null/pictures: "))
      << result.errors;
}

}  // namespace
}  // namespace numerology
