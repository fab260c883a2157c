#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/music/music_player.h"
#include "phases/phases.h"
#include "tests/phases/watching_backend.h"

namespace numerology::testing {

// delaySeconds(1) waits 18 ticks of the 18.2065 Hz clock: this long when it
// starts on a tick, as every pause of a scripted run whose keys all arrive at
// time 0 does.
inline constexpr double kOneSecondPause = 18 / 18.2065;

// Texts that more than one phase's tests look for.
inline constexpr std::string_view kNamePrompt = "   ВВЕДИТЕ ВАШЕ ИМЯ И НАЖМИТЕ ENTER? ";
inline constexpr std::string_view kNewCalculationQuestion = "     НОВЫЙ  РАСЧЕТ ? (y/n)";
inline constexpr std::string_view kRepeatQuestion = "    Повторить тот же расчет ? (y/n)";
inline constexpr std::string_view kAnswerPrompt = "? ";

// How a phase run by a test stopped.
struct PhaseOutcome {
  enum class Kind { Returned, WaitsForKey, ProgramEnded };
  Kind kind = Kind::WaitsForKey;
  RunPhase next = RunPhase::TitleScreen;  // the phase returned, for Returned

  friend bool operator==(const PhaseOutcome&, const PhaseOutcome&) = default;
};

inline constexpr PhaseOutcome returns(RunPhase next) { return {PhaseOutcome::Kind::Returned, next}; }
inline constexpr PhaseOutcome kWaitsForKey{PhaseOutcome::Kind::WaitsForKey};
inline constexpr PhaseOutcome kProgramEnded{PhaseOutcome::Kind::ProgramEnded};

void PrintTo(const PhaseOutcome& outcome, std::ostream* out);

// One program on the headless backend, with what a dialogue test needs to
// script its keys and read its screen back. A test makes a fresh one for each
// case of a table.
class FlowSession {
 public:
  // Each text, then Enter.
  void typeLines(const std::vector<std::string_view>& lines);

  // Runs one phase on the keys scripted so far.
  PhaseOutcome run(PhaseStep phase);
  // The exit status of the run loop, or nothing when it stopped at a prompt
  // for want of keys.
  std::optional<int> runProgram();

  std::string row(int number) const;
  int colourOf(int number) const;
  std::string screenDump() const;

  // The rows from the first on read back as these lines (blanks at their ends
  // do not show).
  void expectRows(int first, const std::vector<std::string_view>& lines) const;
  void expectBlankFrom(int first) const;
  // Every row from first to last that holds text is drawn in this one colour.
  void expectColour(int first, int last, int colour) const;
  // The banner and, below it, the name prompt waiting for its line, on the
  // white background.
  void expectTitleAtNamePrompt() const;

  // Gives every number of the state a value other than 0, every text one that
  // is not empty, and registers a music step.
  void fillEveryValue();
  void expectEveryValueReset();

  WatchingBackend backend;
  MusicPlayer player;
  Console console{backend, player};
  Program program{console};
};

}  // namespace numerology::testing
