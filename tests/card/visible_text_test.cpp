/*
 * Checks that text quoted in messages cannot drive a terminal: control characters come out as
 * U+XXXX and bytes that are not UTF-8 as \xNN. The first test calls visibleText directly on a
 * table of strings; the second passes hostile arguments through runCardCommand and compares the
 * whole error stream. Both share one escape sequence and its expected spelling.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "card/card_arguments.h"
#include "card/card_command.h"
#include "card/visible_text.h"

namespace numerology {
namespace {

// What a terminal would take for a command: set the title, clear the screen.
constexpr std::string_view kEscapes = "\x1b]0;TITLE\a\x1b[2J";
constexpr std::string_view kEscapesShown = "U+001B]0;TITLEU+0007U+001B[2J";

// A bad byte is named alone and decoding resumes at the next one: in d0 d0 90 the first d0 has no
// continuation byte, while d0 90 still reads as А.
TEST(VisibleText, ControlCharactersAndBytesThatAreNotUtf8AreNamed) {
  // text, what a message shows of it
  const struct {
    // A view can hold a NUL, but a bare literal would end at it, hence the explicit length 3 in
    // that row.
    std::string_view text;
    std::string_view shown;
  } cases[] = {
      {"Anna 15.07.1985 ~", "Anna 15.07.1985 ~"},
      {"Алла", "Алла"},
      {kEscapes, kEscapesShown},
      {std::string_view("a\0b", 3), "aU+0000b"},
      {"\t\n\r\x7f", "U+0009U+000AU+000DU+007F"},
      {"\xc2\x9b"
       "31m",
       "U+009B31m"},  // the one-character CSI
      {"\xff\xfe", "\\xff\\xfe"},
      {"\xd0", "\\xd0"},                    // a sequence cut short
      {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong "/"
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"\xef\xbf\xbd", "\xef\xbf\xbd"},     // U+FFFD written as such
      {"\xd0\xd0\x90", "\\xd0А"},
  };
  for (const auto& row : cases) EXPECT_EQ(visibleText(row.text), row.shown) << row.shown;
}

// Leaves out the last byte, the newline that ends every error line. For empty text size() - 1
// wraps round, and substr still yields nothing.
bool hasControlBytes(std::string_view text) {
  for (const char byte : text.substr(0, text.size() - 1)) {
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20.
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 || code == 0x7f) return true;
  }
  return false;
}

TEST(VisibleText, EveryMessageThatQuotesAnArgumentNamesItsControlCharacters) {
  const std::string escapes(kEscapes);
  const std::string shown(kEscapesShown);
  // Named strings, since the table keeps only views and a temporary would be gone before the loop.
  const std::string option = "-" + escapes;
  // /dev/null is no directory, so creating anything beneath it fails.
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
      {{"--name", "A", "\xff.07.1985"}, "\"\\xff.07.1985\" is not a date written DD.MM.YYYY, such as 15.07.1985"},
  };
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
