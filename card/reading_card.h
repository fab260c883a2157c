#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/screen/screen.h"
#include "numerology/program_state.h"
#include "phases/date_digits.h"

namespace numerology {

// A screen as the program shows it while it waits for the user's next line.
struct ShownScreen {
  Screen screen;
  int cursorRow = 1;  // the row where the input's "? " stands
};

// One run of the program for a name and a birth date, from the title screen to
// the end, with the answers a person would type: "y" to the notice for years
// from 2000 on, to the confirmation and to the graph question, Enter under the
// graph, and "n" to both end questions.
struct ReadingCard {
  ProgramState state;         // the values as the phases left them
  ShownScreen titleScreen;    // waiting for the name
  ShownScreen summaryScreen;  // waiting for the graph answer
  ShownScreen lifeGraph;      // waiting for the Enter that closes the graph
  ShownScreen finalReport;    // waiting for the new-calculation answer
};

// The lines a person types from the title screen to the summary's graph
// question: the name, each digit of the date, "y" to the notice for years
// from 2000 on, and "y" to the confirmation.
std::vector<std::string> entryLines(std::string_view name, const DateDigits& date);

// Runs the program's own phases on the headless backend, whose clock jumps
// ahead instead of waiting. The date must be one that the entry takes (see
// entryRefusal); throws std::logic_error when the dialogue does not go as
// scripted.
ReadingCard runReading(std::string_view name, const DateDigits& date);

}  // namespace numerology
