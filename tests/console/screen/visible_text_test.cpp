#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/screen/visible_text.h"

namespace numerology {
namespace {

TEST(VisibleText, ControlCharactersAndBytesThatAreNotUtf8AreNamed) {
  // text, what a message shows of it
  const struct {
    std::string_view text;
    std::string_view shown;
  } cases[] = {
      {"Anna 15.07.1985 ~", "Anna 15.07.1985 ~"},
      {"Алла", "Алла"},
      {"\x1b]0;TITLE\a\x1b[2J", "U+001B]0;TITLEU+0007U+001B[2J"},  // set the title, clear the screen
      {std::string_view("a\0b", 3), "aU+0000b"},
      {"\t\n\r\x7f", "U+0009U+000AU+000DU+007F"},
      {"\xc2\x9b[31m", "U+009B[31m"},  // the one-character CSI, then what ESC [ would have said
      {"\xff\xfe", R"(\xff\xfe)"},
      {"\xd0", R"(\xd0)"},                  // a sequence cut short
      {"\xc0\xaf", R"(\xc0\xaf)"},          // an overlong "/"
      {"\xed\xa0\x80", R"(\xed\xa0\x80)"},  // a surrogate
      {"\xef\xbf\xbd", "\xef\xbf\xbd"},     // U+FFFD written as such
      {"\xd0\xd0\x90", R"(\xd0А)"},
  };
  for (const auto& row : cases) EXPECT_EQ(visibleText(row.text), row.shown) << row.shown;
}

}  // namespace
}  // namespace numerology
