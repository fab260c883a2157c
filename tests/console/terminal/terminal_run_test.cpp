// The real program in a real terminal: tmux, with no display, typed at with
// send-keys and read back with capture-pane.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

#include "phases/phases.h"
#include "console/headless/headless_backend.h"
#include "console/screen/utf8.h"
#include "console/terminal/terminal_frame.h"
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

// The program started by a shell script in a tmux pane of 80x25, the script
// noting the terminal's settings before and after and the exit status.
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
  void start(const std::string& environment = "") {
    std::ofstream script(directory_ / "run.sh");
    script << "ulimit -c 0\n"
           << "stty -g > " << (directory_ / "before") << "\n"
           << "env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM SDL_AUDIODRIVER=none " << environment << " "
           << NUMEROLOGY_BINARY << "\n"
           << "status=$?\n"
           << "stty -g > " << (directory_ / "after") << "\n"
           // Last, so that a test that reads the status finds the settings noted.
           << "echo $status > " << (directory_ / "status") << "\n"
           << "exec sleep 600\n";
    script.close();
    pane_ = std::make_unique<TmuxPane>(kTextColumns, kTextRows, "exec sh " + (directory_ / "run.sh").string());
  }

  void expectRows(const std::vector<std::string>& wanted, const std::string& when) {
    const bool matched = pane_->waitFor([&](const std::vector<std::string>& seen) { return sameRows(seen, wanted); });
    EXPECT_TRUE(matched) << when << "\nwanted:\n" << numbered(wanted) << "seen:\n" << numbered(pane_->rows());
  }

  void waitForNamePrompt() {
    expectRows(shownRows(headlessScreen({})), "the title screen");
  }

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
  lines.push_back("y");
  expectRows(shownRows(headlessScreen(lines)), "the graph");
  const FakeTerminal graph = seenWithColours(*pane_);
  int rising = 0;
  int falling = 0;
  int grid = 0;
  for (int row = 3; row <= 20; ++row) {
    for (int column = 7; column <= 69; ++column) {
      const SeenCell& cell = graph.at(row, column);
      if (!isBraille(cell.character)) continue;
      rising += cell.ink == kLightRed;
      falling += cell.ink == kBlue;
      grid += cell.ink == kLightGreen;
    }
  }
  EXPECT_GT(rising, 0) << "light red segments";
  EXPECT_GT(falling, 0) << "blue segments";
  EXPECT_GT(grid, 0) << "the light green grid";
  EXPECT_EQ(pane_->rows()[2].substr(0, 4), "   9") << "labels stay text";

  pane_->typeLine("");
  lines.push_back("");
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

TEST_F(TerminalRunTest, ATooSmallTerminalShowsAMessageAndTheDialogueResumes) {
  start();
  waitForNamePrompt();
  pane_->resize(60, 20);
  EXPECT_TRUE(pane_->waitFor([](const std::vector<std::string>& seen) {
    for (const std::string& line : seen) {
      if (line.find("80×25") != std::string::npos) return true;
    }
    return false;
  })) << numbered(pane_->rows());

  // Typed while too small: kept, and shown once the terminal is large enough.
  pane_->type("Iv");
  pane_->resize(kTextColumns, kTextRows);
  expectRows(shownRows(headlessScreen({}, "Iv")), "the name prompt with the name begun");
}

TEST_F(TerminalRunTest, TheTerminalIsRestoredWhateverEndsTheProgram) {
  // signal, exit status
  const std::pair<int, int> cases[] = {{SIGTERM, 0}, {SIGINT, 0}, {SIGSEGV, 128 + SIGSEGV}};
  for (const auto& [signal, status] : cases) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    start();
    waitForNamePrompt();
    ASSERT_EQ(::kill(programPid(), signal), 0);
    EXPECT_EQ(exitStatus(), status);
    expectTerminalRestored();
    pane_.reset();
    fs::remove(directory_ / "status");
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
// own notice and nothing else.
TEST_F(TerminalRunTest, WithoutASoundCardTheNoticeIsTheOnlyLineLeft) {
  start("SDL_AUDIODRIVER=alsa ALSA_CARD=numerology_no_such_card");
  waitForNamePrompt();
  // A zero day leads straight to the end question.
  for (const char* line : {"Ivan", "0", "0", "n"}) pane_->typeLine(line);
  EXPECT_EQ(exitStatus(), 0);

  std::vector<std::string> shown;
  pane_->waitFor([&](const std::vector<std::string>& seen) {
    shown.clear();
    std::ranges::copy_if(seen, std::back_inserter(shown), [](const std::string& row) { return !row.empty(); });
    return !shown.empty();
  });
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

TEST(TerminalChoiceTest, WithNeitherDisplayNorTerminalTheProgramSaysWhy) {
  const std::string command =
      std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + NUMEROLOGY_BINARY + " </dev/null 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), &::pclose);
  ASSERT_TRUE(pipe);
  std::string output;
  std::array<char, 1024> buffer{};
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) output.append(buffer.data(), got);
  const int status = ::pclose(pipe.release());

  EXPECT_TRUE(output.starts_with("numerology: no display")) << output;
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace numerology::testing
