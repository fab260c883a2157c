/*
 * Settles a command line before the dialogue starts: help or version text goes to standard output,
 * other arguments are refused on standard error, and the exit status goes back to the caller.
 * answerArguments chooses between answer and refuse, and an empty optional is its one sign that
 * the dialogue should run.
 */
#include "app/program_arguments.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/screen/visible_text.h"

namespace numerology {

namespace {

constexpr int kAnswered = 0;
constexpr int kNotWritten = 1;
constexpr int kRefused = 2;

constexpr std::string_view kHelp =
    "Usage: numerology\n"
    "       numerology --help | --version\n"
    "\n"
    "An interactive numerology calculator in Russian, on a 640x480, 16-colour\n"
    "screen, driven by the keyboard alone: you type a name and a birth date, and\n"
    "it shows the numbers of the reading, a life-calendar graph and the balance\n"
    "of will, soul and mind. It opens a window when a display can be opened,\n"
    "and otherwise runs in the text terminal it was started from. The dialogue\n"
    "takes no settings and reads no files.\n"
    "\n"
    "Keys: letters, digits and punctuation are typed into the answer (in Latin\n"
    "letters, y and n for yes and no); Backspace or Left removes the last\n"
    "character, Esc the whole answer, Enter ends it; Alt+Enter toggles full\n"
    "screen in the window; closing the window or Ctrl+C ends the program.\n"
    "\n"
    "numerology-card, installed beside it, writes a reading as text, JSON or\n"
    "PNG pictures without a window (numerology-card --help). The same program\n"
    "runs as a web page, built from the sources with scripts/serve_web.sh.\n"
    "\n"
    "  -h, --help   show this text\n"
    "  --version    show the version\n";

constexpr std::string_view kVersion = "numerology " NUMEROLOGY_VERSION "\n";

int answer(std::string_view text) {
  // A failed write need not set errno, so it is cleared first; a zero afterwards means that no
  // reason is known and none is printed.
  errno = 0;
  // Standard output may be buffered, so a full disk can show only at the flush; both calls must
  // succeed for status 0.
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
  if (written) return kAnswered;
  // Copied at once, since the fprintf below may change errno.
  const int reason = errno;
  std::fprintf(stderr, "numerology: cannot write the output%s%s\n", reason == 0 ? "" : ": ",
               reason == 0 ? "" : std::strerror(reason));
  return kNotWritten;
}

int refuse(std::string_view argument) {
  const std::string shown = visibleText(argument);
  // A lone "-" and "--" are not taken for options and get the second message; "-x" gets the first.
  if (argument.size() > 1 && argument.front() == '-' && argument != "--") {
    std::fprintf(stderr, "numerology: unknown option %s (see --help)\n", shown.c_str());
  } else {
    std::fprintf(stderr, "numerology: the dialogue takes no arguments, but was given \"%s\" (see --help)\n",
                 shown.c_str());
  }
  return kRefused;
}

}  // namespace

std::optional<int> answerArguments(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return std::nullopt;
  // Without a "--" the span covers all the arguments. For "--" followed by "--help" it is empty,
  // so the loop finds nothing and "--" is refused.
  const auto options = std::span(arguments.begin(), std::ranges::find(arguments, "--"));
  for (const std::string_view option : options) {
    if (option == "--help" || option == "-h") return answer(kHelp);
    if (option == "--version") return answer(kVersion);
  }
  return refuse(arguments.front());
}

}  // namespace numerology
