// The real program in a real terminal: tmux, with no display, typed at with
// send-keys and read back with capture-pane.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

#include "console/headless/headless_backend.h"
#include "console/screen/utf8.h"
#include "console/terminal/terminal_frame.h"
#include "phases/phases.h"
#include "tests/console/terminal/fake_terminal.h"
#include "tests/console/terminal/tmux_pane.h"

namespace numerology::testing {
namespace {

namespace fs = std::filesystem;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 0, 170};
constexpr Rgb kLightGreen{85, 255, 85};
constexpr Rgb kLightRed{255, 85, 85};
constexpr std::string_view kNamePrompt = "   ВВЕДИТЕ ВАШЕ ИМЯ И НАЖМИТЕ ENTER?";
// The typical run: 15.07.1985, confirmed.
const std::vector<std::string> kTypicalEntry = {"Ivan", "1", "5", "0", "7", "1", "9", "8", "5", "y"};
// Generous, for slow machines: the longest run below takes some 5 s of the
// program's own pauses and music after its last line is typed.
constexpr auto kExitLimit = std::chrono::seconds(30);

// The screen after these lines and then these keys, on the headless backend.
Screen headlessScreen(const std::vector<std::string>& lines, std::string_view typed = "") {
  HeadlessBackend backend;
  MusicPlayer player;
  Console console(backend, player);
  Program program(console);
  for (const std::string& line : lines) backend.typeLine(line);
  backend.type(typed);
  try {
    runLoop(program);
  } catch (const KeysExhausted&) {
  }
  return console.screen();
}

// The 25 rows the terminal must show for the screen, as text.
std::vector<std::string> shownRows(const Screen& screen) {
  const CellFrame frame = terminalFrame(screen, kTextRows);
  std::vector<std::string> rows;
  for (int row = 1; row <= kTextRows; ++row) {
    std::string text;
    for (int column = 1; column <= kTextColumns; ++column) text += encodeUtf8(frame.at(row, column).character);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

bool sameRows(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
  for (std::size_t row = 0; row < wanted.size(); ++row) {
    const std::string line = row < seen.size() ? seen[row] : "";
    if (line != wanted[row]) return false;
  }
  return true;
}

std::string numbered(const std::vector<std::string>& rows) {
  std::string text;
  for (std::size_t row = 0; row < rows.size(); ++row) text += std::to_string(row + 1) + "|" + rows[row] + "\n";
  return text;
}

FakeTerminal seenWithColours(const TmuxPane& pane) {
  FakeTerminal terminal(kTextColumns, kTextRows);
  int row = 1;
  for (const std::string& line : pane.rowsWithColours()) {
    if (row > kTextRows) break;
    terminal.feed("\x1b[" + std::to_string(row++) + ";1H");
    terminal.feed(line);
  }
  return terminal;
}

bool isBraille(char32_t character) { return character >= 0x2800 && character <= 0x28FF; }

std::string fileText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program started by a shell script in a tmux pane (80x25 unless told),
// the script noting the terminal's settings before and after and the exit status.
class TerminalRunTest : public ::testing::Test {
 protected:
  TerminalRunTest() {
    std::string pattern = (fs::temp_directory_path() / "numerology-terminal-XXXXXX").string();
    directory_ = ::mkdtemp(pattern.data());
  }
  ~TerminalRunTest() override {
    pane_.reset();
    fs::remove_all(directory_);
  }

  // Starts the program with these variables besides: no display, no sound device.
  void start(const std::string& environment = "", int rows = kTextRows) {
    std::ofstream script(directory_ / "run.sh");
    // Ctrl+C reaches the script too: it goes on, to note the status, rather
    // than stop as a script without the trap would.
    script << "ulimit -c 0\n"
           << "trap : INT\n"
           << "stty -g > " << (directory_ / "before") << "\n"
           << "env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM SDL_AUDIODRIVER=none " << environment << " "
           << NUMEROLOGY_BINARY << "\n"
           << "status=$?\n"
           << "stty -g > " << (directory_ / "after")
           << "\n"
           // Last, so that a test that reads the status finds the settings noted.
           << "echo $status > " << (directory_ / "status") << "\n"
           << "exec sleep 600\n";
    script.close();
    pane_ = std::make_unique<TmuxPane>(kTextColumns, rows, "exec sh " + (directory_ / "run.sh").string());
  }

  void expectRows(const std::vector<std::string>& wanted, const std::string& when) {
    const bool matched = pane_->waitFor([&](const std::vector<std::string>& seen) { return sameRows(seen, wanted); });
    EXPECT_TRUE(matched) << when << "\nwanted:\n" << numbered(wanted) << "seen:\n" << numbered(pane_->rows());
  }

  void waitForNamePrompt() { expectRows(shownRows(headlessScreen({})), "the title screen"); }

  // The exit status, once the program has ended; -1 when it never did.
  int exitStatus() {
    const fs::path status = directory_ / "status";
    const auto giveUp = std::chrono::steady_clock::now() + kExitLimit;
    while (!fs::exists(status) || fs::file_size(status) == 0) {
      if (std::chrono::steady_clock::now() > giveUp) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::stoi(fileText(status));
  }

  void expectTerminalRestored() {
    EXPECT_EQ(fileText(directory_ / "after"), fileText(directory_ / "before")) << "terminal settings";
    EXPECT_EQ(pane_->format("#{alternate_on}"), "0") << "still on the alternate screen";
    EXPECT_EQ(pane_->format("#{cursor_flag}"), "1") << "the cursor is hidden";
  }

  pid_t programPid() const {
    const std::string shell = pane_->format("#{pane_pid}");
    return static_cast<pid_t>(std::stoi(fileText("/proc/" + shell + "/task/" + shell + "/children")));
  }

  fs::path directory_;
  std::unique_ptr<TmuxPane> pane_;
};

TEST_F(TerminalRunTest, TheTypicalRunShowsEveryScreenAsItsPixelsShowIt) {
  start();
  waitForNamePrompt();
  const FakeTerminal title = seenWithColours(*pane_);
  EXPECT_EQ(title.at(2, 4).ink, kBlue) << "the banner";
  EXPECT_EQ(title.at(2, 4).paper, kWhite);
  EXPECT_EQ(title.at(12, 4).ink, kLightRed) << "the name prompt";
  EXPECT_EQ(pane_->rows()[11], kNamePrompt);

  std::vector<std::string> lines;
  for (const std::string& line : kTypicalEntry) {
    pane_->typeLine(line);
    lines.push_back(line);
  }
  expectRows(shownRows(headlessScreen(lines)), "the summary screen at the graph question");
  EXPECT_EQ(pane_->rows()[21], "      Построить график достигаемого Вами рейтинга предназначения ? (y/n)");

  pane_->typeLine("y");
  lines.emplace_back("y");
  expectRows(shownRows(headlessScreen(lines)), "the graph");
  const FakeTerminal graph = seenWithColours(*pane_);
  int rising = 0;
  int falling = 0;
  int grid = 0;
  for (int row = 3; row <= 20; ++row) {
    for (int column = 7; column <= 69; ++column) {
      const SeenCell& cell = graph.at(row, column);
      if (!isBraille(cell.character)) continue;
      rising += cell.ink == kLightRed ? 1 : 0;
      falling += cell.ink == kBlue ? 1 : 0;
      grid += cell.ink == kLightGreen ? 1 : 0;
    }
  }
  EXPECT_GT(rising, 0) << "light red segments";
  EXPECT_GT(falling, 0) << "blue segments";
  EXPECT_GT(grid, 0) << "the light green grid";
  EXPECT_EQ(pane_->rows()[2].substr(0, 4), "   9") << "labels stay text";

  pane_->typeLine("");
  lines.emplace_back("");
  expectRows(shownRows(headlessScreen(lines)), "the final report and the new-calculation question");
  EXPECT_EQ(pane_->rows()[15], "   38 % - ВОЛЯ  -  5  - ЦЕЛЕУСТРЕМЛЕННОСТЬ");
  EXPECT_EQ(pane_->rows()[22], "     НОВЫЙ  РАСЧЕТ ? (y/n)");

  pane_->typeLine("n");
  pane_->typeLine("n");
  EXPECT_EQ(exitStatus(), 0);
  expectTerminalRestored();
}

TEST_F(TerminalRunTest, ATrueColourTerminalGetsThePalettesOwnColours) {
  start("COLORTERM=truecolor");
  waitForNamePrompt();
  // A day of 00 goes straight to the end question, in light red.
  for (const char* line : {"Ivan", "0", "0"}) pane_->typeLine(line);
  expectRows(shownRows(headlessScreen({"Ivan", "0", "0"})), "the end question after a zero day");

  const FakeTerminal seen = seenWithColours(*pane_);
  EXPECT_EQ(seen.at(1, 4).ink, kLightRed) << "the second day prompt";
  EXPECT_EQ(seen.at(1, 4).paper, kWhite);
  EXPECT_NE(pane_->rowsWithColours()[0].find("38;2;255;85;85"), std::string::npos) << "exact colours are sent";

  pane_->typeLine("n");
  EXPECT_EQ(exitStatus(), 0);
  expectTerminalRestored();
}

TEST_F(TerminalRunTest, RawKeysEditTheLineAsInTheWindow) {
  start();
  waitForNamePrompt();
  pane_->type("abc");
  expectRows(shownRows(headlessScreen({}, "abc")), "the name begun");
  pane_->press("Escape");
  // A person cannot type faster than the Esc timeout; send-keys can. Only an
  // Esc that nothing follows at once is the key, which empties the line.
  expectRows(shownRows(headlessScreen({})), "the name emptied by Esc");
  pane_->type("Ivanx");
  pane_->press("BSpace");
  pane_->type("qq");
  pane_->press("Left");
  pane_->press("Left");
  pane_->type(",ё");  // a comma ends the answer; a Cyrillic letter is ignored
  pane_->press("Enter");

  expectRows(shownRows(headlessScreen({"Ivan,"})), "the name read as Ivan");
  EXPECT_EQ(pane_->rows()[0], "   ИМЯ:   Ivan");
}

// The pane's rows as one text, a blank for each line break, so that a
// sentence wrapped over lines reads as it was written.
std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + " ";
  return text;
}

TEST_F(TerminalRunTest, ATooSmallTerminalShowsANoticeDropsTheKeysAndTheDialogueResumes) {
  start();
  waitForNamePrompt();
  const auto noticeFor = [](const std::string& size) {
    return [size](const std::vector<std::string>& seen) { return joined(seen).find(size) != std::string::npos; };
  };
  pane_->resize(60, 20);
  ASSERT_TRUE(pane_->waitFor(noticeFor("60×20"))) << numbered(pane_->rows());
  EXPECT_NE(joined(pane_->rows()).find("Пока окно мало, нажатые клавиши не принимаются."), std::string::npos)
      << numbered(pane_->rows());
  EXPECT_NE(joined(pane_->rows()).find("Keys typed while it is this small are ignored."), std::string::npos)
      << numbered(pane_->rows());

  // Typed to get rid of the notice: a name, even with Enter.
  pane_->typeLine("q");
  pane_->type("Iv");
  // The keys reached the terminal before this resize, so the program reads
  // them as it writes the notice for the new size, still too small.
  pane_->resize(70, 22);
  ASSERT_TRUE(pane_->waitFor(noticeFor("70×22"))) << numbered(pane_->rows());
  pane_->resize(kTextColumns, kTextRows);
  expectRows(shownRows(headlessScreen({})), "the name prompt as it was, nothing typed at it");

  pane_->typeLine("Ivan");
  expectRows(shownRows(headlessScreen({"Ivan"})), "the dialogue going on from the name");
}

TEST_F(TerminalRunTest, AnEightyByTwentyFourTerminalShowsEveryScreenOfTheTypicalRun) {
  start("", kTextRows - 1);
  std::vector<std::string> lines;
  const auto expectScreen = [&](const std::string& what) {
    const Screen wanted = headlessScreen(lines);
    EXPECT_EQ(rowsNeeded(wanted), kTextRows - 1) << what << " stands on row 25";
    expectRows(shownRows(wanted), what);
  };
  expectScreen("the title screen");
  for (const std::string& line : kTypicalEntry) {
    pane_->typeLine(line);
    lines.push_back(line);
  }
  expectScreen("the summary screen at the graph question");
  pane_->typeLine("y");
  lines.emplace_back("y");
  expectScreen("the graph");
  pane_->typeLine("");
  lines.emplace_back("");
  expectScreen("the final report and the new-calculation question");

  // One row less, and the picture no longer fits: the notice names what it needs.
  pane_->resize(kTextColumns, kTextRows - 2);
  ASSERT_TRUE(pane_->waitFor([](const std::vector<std::string>& seen) {
    return joined(seen).find("The terminal is 80×23; the calculator needs at least 80×24.") != std::string::npos;
  })) << numbered(pane_->rows());
  pane_->resize(kTextColumns, kTextRows - 1);
  expectScreen("the final report again");

  pane_->typeLine("n");
  pane_->typeLine("n");
  EXPECT_EQ(exitStatus(), 0);
  expectTerminalRestored();
}

// The program ends by the signal that asked, once the terminal is given
// back, so that the shell sees 128 + its number and a calling script stops.
TEST_F(TerminalRunTest, TheTerminalIsRestoredWhateverEndsTheProgram) {
  const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGSEGV};
  for (const int signal : signals) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    start();
    waitForNamePrompt();
    ASSERT_EQ(::kill(programPid(), signal), 0);
    EXPECT_EQ(exitStatus(), 128 + signal);
    expectTerminalRestored();
    pane_.reset();
    fs::remove(directory_ / "status");
  }
}

TEST_F(TerminalRunTest, CtrlCEndsTheProgramAsSigintDoes) {
  start();
  waitForNamePrompt();
  pane_->type("Iv");
  pane_->press("C-c");
  EXPECT_EQ(exitStatus(), 128 + SIGINT);
  expectTerminalRestored();
}

// Stopped, by Ctrl+Z or from outside, the program gives the user's shell its
// screen and settings back; at fg it takes the terminal again and draws the
// whole screen anew.
TEST_F(TerminalRunTest, AStoppedProgramLeavesTheShellItsScreenAndComesBackAtFg) {
  pane_ = std::make_unique<TmuxPane>(kTextColumns, kTextRows, "exec env PS1='shell> ' bash --norc --noprofile -i");
  const auto showsPrompt = [](const std::vector<std::string>& seen) {
    return std::ranges::any_of(seen, [](const std::string& row) { return row.starts_with("shell>"); });
  };
  ASSERT_TRUE(pane_->waitFor(showsPrompt)) << numbered(pane_->rows());
  pane_->typeLine("cd " + directory_.string() + "; stty -g > before; clear");
  pane_->typeLine(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM SDL_AUDIODRIVER=none ") +
                  NUMEROLOGY_BINARY);
  waitForNamePrompt();
  pane_->type("Iv");
  const std::vector<std::string> typed = shownRows(headlessScreen({}, "Iv"));
  expectRows(typed, "the name begun");
  const pid_t program = programPid();

  const std::vector<std::pair<const char*, std::function<void()>>> stops = {
      {"Ctrl+Z", [&] { pane_->press("C-z"); }},
      {"SIGTSTP from outside", [&] { ASSERT_EQ(::kill(program, SIGTSTP), 0); }},
  };
  for (const auto& [what, stop] : stops) {
    SCOPED_TRACE(what);
    stop();
    ASSERT_TRUE(pane_->waitFor([&](const std::vector<std::string>& seen) {
      return showsPrompt(seen) && joined(seen).find("Stopped") != std::string::npos;
    })) << numbered(pane_->rows());
    EXPECT_EQ(pane_->format("#{alternate_on}"), "0") << "still on the alternate screen";
    EXPECT_EQ(pane_->format("#{cursor_flag}"), "1") << "the cursor is hidden";
    fs::remove(directory_ / "stopped");
    pane_->typeLine("stty -g > stopped; clear");
    ASSERT_TRUE(pane_->waitFor([&](const std::vector<std::string>&) {
      return fs::exists(directory_ / "stopped") && fs::file_size(directory_ / "stopped") > 0;
    }));
    EXPECT_EQ(fileText(directory_ / "stopped"), fileText(directory_ / "before")) << "terminal settings";

    pane_->typeLine("fg");
    expectRows(typed, "the screen drawn anew at fg");
    EXPECT_EQ(pane_->format("#{alternate_on}"), "1");
  }
  pane_->typeLine("an");
  expectRows(shownRows(headlessScreen({"Ivan"})), "the dialogue going on from the name");
  ASSERT_EQ(::kill(program, SIGTERM), 0);
  ASSERT_TRUE(pane_->waitFor(showsPrompt)) << numbered(pane_->rows());
  pane_->typeLine("echo status=$?");
  ASSERT_TRUE(pane_->waitFor([](const std::vector<std::string>& seen) {
    return joined(seen).find("status=143") != std::string::npos;
  })) << numbered(pane_->rows());
}

// A signal sent to the program, and how the program was started with it.
struct SignalCase {
  int signal;
  enum class AtStart { Default, Ignored } atStart;
  int status;  // the exit status the shell sees
};

std::vector<SignalCase> signalCases() {
  using enum SignalCase::AtStart;
  std::vector<SignalCase> cases;
  // Asked to quit, or by a signal whose default action ends the program:
  // the program ends by that signal, the real-time ones by their bounds and
  // one between.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) cases.push_back({signal, Default, 128 + signal});
  for (const int signal :
       {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,    SIGABRT, SIGQUIT, SIGTRAP, SIGSYS,    SIGPIPE,  SIGALRM,      SIGUSR1,
        SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMIN + 5, SIGRTMAX}) {
    cases.push_back({signal, Default, 128 + signal});
  }
  // Ignored by whoever started the program, the signal stays ignored: the
  // SIGTERM sent after it ends the program.
  for (const int signal : {SIGPIPE, SIGRTMIN}) cases.push_back({signal, Ignored, 128 + SIGTERM});
  return cases;
}

std::string caseName(const SignalCase& signalCase) {
  return std::string("signal ") + std::to_string(signalCase.signal) + " (" + ::strsignal(signalCase.signal) + ")" +
         (signalCase.atStart == SignalCase::AtStart::Ignored ? ", ignored at start" : "");
}

// The whole table in one pane: a script starts the program once for each
// case, notes the exit status and the terminal's settings before and after,
// says on the terminal that the run has ended, and starts the next run once
// the test has looked at the pane.
TEST_F(TerminalRunTest, EverySignalThatEndsTheProgramGivesTheTerminalBack) {
  const std::vector<SignalCase> cases = signalCases();
  {
    std::ofstream list(directory_ / "cases");
    for (const SignalCase& signalCase : cases) {
      list << signalCase.signal << (signalCase.atStart == SignalCase::AtStart::Ignored ? " ignored" : " default")
           << "\n";
    }
    std::ofstream script(directory_ / "run.sh");
    script << "ulimit -c 0\n"
           << "cd " << directory_ << "\n"
           << "run=0\n"
           << "while read -r signal start <&3; do\n"
           << "  run=$((run + 1))\n"
           << "  stty -a > before.$run\n"
           << "  (\n"
           << "    if [ $start = ignored ]; then trap '' $signal; fi\n"
           << "    exec env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM SDL_AUDIODRIVER=none " << NUMEROLOGY_BINARY
           << " 3<&-\n"
           << "  )\n"
           << "  echo $? > status.$run\n"
           << "  stty -a > after.$run\n"
           << "  echo run $run ended\n"
           << "  until [ -e looked.$run ]; do sleep 0.05; done\n"
           << "done 3< cases\n"
           << "exec sleep 600\n";
  }
  pane_ = std::make_unique<TmuxPane>(kTextColumns, kTextRows, "exec sh " + (directory_ / "run.sh").string());
  const std::vector<std::string> title = shownRows(headlessScreen({}));

  for (std::size_t index = 0; index < cases.size(); ++index) {
    const SignalCase& signalCase = cases[index];
    const std::string run = std::to_string(index + 1);
    SCOPED_TRACE(caseName(signalCase));
    ASSERT_TRUE(pane_->waitFor([&](const std::vector<std::string>& seen) { return sameRows(seen, title); }))
        << "the title screen never showed:\n"
        << numbered(pane_->rows());
    const pid_t program = programPid();
    ASSERT_EQ(::kill(program, signalCase.signal), 0);
    if (signalCase.atStart == SignalCase::AtStart::Ignored) {
      // Should the signal have ended the program after all, this finds no
      // program, and the exit status tells why.
      ::kill(program, SIGTERM);
    }
    // The script's line comes after all the program wrote, so once it shows,
    // the pane has taken the program's last sequences too.
    const std::string ended = "run " + run + " ended";
    ASSERT_TRUE(pane_->waitFor([&](const std::vector<std::string>& seen) {
      return std::any_of(seen.begin(), seen.end(),
                         [&](const std::string& line) { return line.find(ended) != std::string::npos; });
    })) << "the program never ended:\n"
        << numbered(pane_->rows());

    EXPECT_EQ(std::stoi(fileText(directory_ / ("status." + run))), signalCase.status);
    const std::string before = fileText(directory_ / ("before." + run));
    for (const char* setting : {" echo ", " icanon ", "susp = ^Z;"}) {
      ASSERT_NE(before.find(setting), std::string::npos) << "the pane's terminal starts without " << setting;
    }
    EXPECT_EQ(fileText(directory_ / ("after." + run)), before) << "terminal settings";
    EXPECT_EQ(pane_->format("#{alternate_on}"), "0") << "still on the alternate screen";
    EXPECT_EQ(pane_->format("#{cursor_flag}"), "1") << "the cursor is hidden";
    std::ofstream(directory_ / ("looked." + run)).close();
  }
}

TEST_F(TerminalRunTest, ThePhraseSoundsThroughSdlWithoutAWindow) {
  const fs::path sound = directory_ / "sound.raw";
  start("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + sound.string());
  waitForNamePrompt();
  // 19.06.1900 holds three sixes; the end waits for the phrase to finish.
  for (const char* line : {"Ivan", "1", "9", "0", "6", "1", "9", "0", "0", "y", "n", "n", "n"}) pane_->typeLine(line);
  EXPECT_EQ(exitStatus(), 0);

  const std::string samples = fileText(sound);
  EXPECT_GT(samples.size(), 48000U * sizeof(float)) << "at least a second of sound";
  EXPECT_NE(samples.find_first_not_of('\0'), std::string::npos) << "only silence";
}

// On a server with no sound card, what ALSA prints while SDL looks for one
// never reaches the terminal: once it is given back, it shows the program's
// own notice and nothing else. The device is looked for only when music
// comes, so a run without music says nothing.
TEST_F(TerminalRunTest, WithoutASoundCardTheNoticeIsTheOnlyLineLeft) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool notice;
  };
  const std::vector<Case> cases = {
      // 19.06.1900 holds three sixes, whose phrase plays.
      {"a run with music", {"Ivan", "1", "9", "0", "6", "1", "9", "0", "0", "y", "n", "n", "n"}, true},
      // A zero day leads straight to the end question.
      {"a run without music", {"Ivan", "0", "0", "n"}, false},
  };
  for (const Case& run : cases) {
    SCOPED_TRACE(run.what);
    start("SDL_AUDIODRIVER=alsa ALSA_CARD=numerology_no_such_card");
    waitForNamePrompt();
    for (const std::string& line : run.lines) pane_->typeLine(line);
    EXPECT_EQ(exitStatus(), 0);

    std::vector<std::string> shown;
    const bool anyLine = pane_->waitFor([&](const std::vector<std::string>& seen) {
      shown.clear();
      std::ranges::copy_if(seen, std::back_inserter(shown), [](const std::string& row) { return !row.empty(); });
      return !shown.empty() || !run.notice;
    });
    ASSERT_EQ(anyLine, true);
    if (!run.notice) {
      EXPECT_TRUE(shown.empty()) << numbered(shown);
    } else {
      // One line, which the terminal may have wrapped: every row but its last full.
      std::string line;
      for (std::size_t row = 0; row < shown.size(); ++row) {
        if (row + 1 < shown.size()) {
          EXPECT_EQ(shown[row].size(), std::size_t{kTextColumns}) << numbered(shown);
        }
        line += shown[row];
      }
      EXPECT_TRUE(line.starts_with("no sound device: ")) << numbered(shown);
      EXPECT_TRUE(line.ends_with("; playing silently")) << numbered(shown);
    }
    pane_.reset();
    fs::remove(directory_ / "status");
  }
}

// A display number no X server has taken.
std::string freeDisplay() {
  int number = 999;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
  return ":" + std::to_string(number);
}

// With no window to open and no terminal to run in, the program says why in
// one line, both causes named, and ends with status 1. The cases run in a
// pane, for a terminal on whichever standard stream the case leaves alone.
TEST_F(TerminalRunTest, WithNeitherWindowNorTerminalTheProgramNamesBothCauses) {
  const std::string display = freeDisplay();
  struct Case {
    std::string environment;
    std::string redirection;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"-u DISPLAY", "< /dev/null", "cannot open a window (DISPLAY is not set), and standard input is not a terminal"},
      {"DISPLAY=" + display, "< /dev/null",
       "cannot open a window on DISPLAY=" + display + " (no X server answers), and standard input is not a terminal"},
      {"-u DISPLAY", "> /dev/null", "cannot open a window (DISPLAY is not set), and standard output is not a terminal"},
      {"DISPLAY=" + display, "< /dev/null > /dev/null",
       "cannot open a window on DISPLAY=" + display +
           " (no X server answers), and neither standard input nor standard output is a terminal"},
  };
  {
    std::ofstream script(directory_ / "run.sh");
    script << "cd " << directory_ << "\n";
    for (std::size_t index = 0; index < cases.size(); ++index) {
      const std::string run = std::to_string(index + 1);
      // Under the sanitizers, what system libraries leave allocated is no
      // part of what the program says.
      script << "env -u WAYLAND_DISPLAY " << cases[index].environment
             << " LSAN_OPTIONS=suppressions=" NUMEROLOGY_LEAK_SUPPRESSIONS ":print_suppressions=0 " << NUMEROLOGY_BINARY
             << " " << cases[index].redirection << " 2> said." << run << "\n"
             << "echo $? > status." << run << "\n";
    }
    script << "touch done\n"
           << "exec sleep 600\n";
  }
  pane_ = std::make_unique<TmuxPane>(kTextColumns, kTextRows, "exec sh " + (directory_ / "run.sh").string());
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(directory_ / "done") && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(fs::exists(directory_ / "done")) << numbered(pane_->rows());

  for (std::size_t index = 0; index < cases.size(); ++index) {
    const std::string run = std::to_string(index + 1);
    SCOPED_TRACE(cases[index].environment + " " + cases[index].redirection);
    EXPECT_EQ(fileText(directory_ / ("said." + run)), "numerology: " + cases[index].message + "\n");
    EXPECT_EQ(fileText(directory_ / ("status." + run)), "1\n");
  }
}

}  // namespace
}  // namespace numerology::testing
