/*
 * Runs single phases or the whole program on scripted keys and turns the way they stop into values
 * that tests can compare. Lines are queued first; run then calls a phase and translates the
 * exceptions for used-up keys and for the program's end into a PhaseOutcome. The console and the
 * state stay as the phase left them, so the row and colour checks read them afterwards. Two
 * further helpers fill the state with values and later check that a reset has cleared them, both
 * working from the same lists of fields.
 */
#include "tests/phases/flow_session.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "tests/support/screen_reader.h"

namespace numerology::testing {

namespace {

constexpr std::string_view kAsterisks = "   *****************************************************************";

// Eleven rows, blank ones included, which is why the name prompt is expected on row 12.
const std::vector<std::string_view> kBanner = {
    "  ",
    kAsterisks,
    "        РАСЧЕТ ДЕВЯТИЗНАЧНОГО И СЕМИЗНАЧНОГО ЖИЗНЕННЫХ КОДОВ ",
    "         ПО АЛГОРИТМУ ПИФАГОРА - (учитывается 4 pабочих числа) ",
    kAsterisks,
    kAsterisks,
    "             Версия програмного продукта 8.3 от 20.11.06",
    "                        Автор   Нарлек Э.Ж.",
    kAsterisks,
    "  ",
    "  ",
};

const char* phaseName(RunPhase phase) {
  switch (phase) {
    case RunPhase::TitleScreen: return "TitleScreen";
    case RunPhase::DataEntry: return "DataEntry";
    case RunPhase::Calculation: return "Calculation";
    case RunPhase::SummaryScreen: return "SummaryScreen";
    case RunPhase::LifeGraph: return "LifeGraph";
    case RunPhase::FinalReport: return "FinalReport";
    case RunPhase::EndDialogue: return "EndDialogue";
  }
  // Reached only by a value outside the enumeration; the switch has no default, so compilers can
  // warn when a new phase lacks a name.
  return "an unknown phase";
}

// Gives pointers into the state, so writes through them change it, and they are valid only while
// it lives. A new number in the state has to be added here, or neither the filling nor the reset
// check will notice it.
std::vector<float*> everyNumber(ProgramState& state) {
  BirthData& birth = state.birth;
  WorkingNumbers& working = state.working;
  LifeCode& life = state.life;
  Balance& balance = state.balance;
  std::vector<float*> numbers = {
      &birth.dayDigit1,      &birth.dayDigit2,         &birth.monthDigit1,    &birth.monthDigit2,
      &birth.yearDigit1,     &birth.yearDigit2,        &birth.yearDigit3,     &birth.yearDigit4,
      &working.firstWorking, &working.firstTens,       &working.firstUnits,   &working.secondWorking,
      &working.secondTens,   &working.secondUnits,     &working.thirdWorking, &working.thirdTens,
      &working.thirdUnits,   &working.fourthWorking,   &working.fourthTens,   &working.fourthUnits,
      &state.birthNumber,    &state.incarnationNumber, &life.dayMonthNumber,  &life.yearNumber,
      &life.lifeProduct,     &balance.willSum,         &balance.soulSum,      &balance.mindSum,
      &balance.willPercent,  &balance.soulPercent,     &balance.mindPercent,
  };
  for (float& count : state.energy.energyCount) numbers.push_back(&count);
  for (float& digit : life.lifeDigit) numbers.push_back(&digit);
  for (float& level : state.decadeLevel) numbers.push_back(&level);
  return numbers;
}

std::vector<std::string*> everyText(ProgramState& state) {
  return {&state.birth.name, &state.entryAnswer, &state.choiceAnswer, &state.repeatAnswer};
}

}  // namespace

// GoogleTest finds this function through the namespace of its argument, so it must stay outside
// the unnamed one. A failed comparison then reads "returns Calculation" instead of showing raw
// bytes.
void PrintTo(const PhaseOutcome& outcome, std::ostream* out) {
  switch (outcome.kind) {
    case PhaseOutcome::Kind::Returned: *out << "returns " << phaseName(outcome.next); return;
    case PhaseOutcome::Kind::WaitsForKey: *out << "waits for a key"; return;
    case PhaseOutcome::Kind::ProgramEnded: *out << "ends the program"; return;
  }
}

void FlowSession::typeLines(const std::vector<std::string_view>& lines) {
  for (const std::string_view line : lines) backend.typeLine(line);
}

// A phase that asks for more input than was queued throws KeysExhausted, which is the normal way
// for a test to stop at a prompt. Other exceptions pass through and fail the test.
PhaseOutcome FlowSession::run(PhaseStep phase) {
  try {
    return returns(phase(program));
  } catch (const KeysExhausted&) {
    return kWaitsForKey;
  } catch (const ProgramEnded&) {
    return kProgramEnded;
  }
}

std::optional<int> FlowSession::runProgram() {
  try {
    return runLoop(program);
  } catch (const KeysExhausted&) {
    // No value means that the program was still waiting for a key, which keeps this case apart
    // from any number runLoop returns.
    return std::nullopt;
  }
}

std::string FlowSession::row(int number) const { return readRow(console.screen(), number); }

int FlowSession::colourOf(int number) const { return rowColour(console.screen(), number); }

std::string FlowSession::screenDump() const { return dumpScreen(console.screen()); }

void FlowSession::expectRows(int first, const std::vector<std::string_view>& lines) const {
  int number = first;
  for (const std::string_view line : lines) {
    // Goes on after a mismatch, so one run reports all wrong rows, each with the full screen. The
    // expected line passes through asDrawn to take the form in which a row is read back.
    EXPECT_EQ(row(number), asDrawn(line)) << "row " << number << " of\n" << screenDump();
    ++number;
  }
}

void FlowSession::expectBlankFrom(int first) const {
  for (int number = first; number <= kTextRows; ++number) {
    EXPECT_EQ(row(number), "") << "row " << number << " of\n" << screenDump();
  }
}

void FlowSession::expectColour(int first, int last, int colour) const {
  for (int number = first; number <= last; ++number) {
    // A blank row shows no text colour, so it is skipped; a missing line therefore passes here and
    // has to be caught by expectRows.
    if (row(number).empty()) continue;
    EXPECT_EQ(colourOf(number), colour) << "row " << number << " of\n" << screenDump();
  }
}

void FlowSession::expectTitleAtNamePrompt() const {
  expectRows(1, kBanner);
  expectRows(12, {kNamePrompt});
  expectBlankFrom(13);
  expectColour(1, 11, kBlue);
  EXPECT_EQ(colourOf(12), kLightRed);

  const Screen& screen = console.screen();
  EXPECT_EQ(screen.paletteEntry(0), 255 % kDisplayColours);
  // Entry 0 is the background, so its colour must match that of white even though the two entries
  // are reached by different numbers.
  EXPECT_EQ(screen.rgb(0), screen.rgb(kWhite)) << "the background shows the white of colour 15";
  // A fresh screen supplies the standard palette; the comparison starts at 1 because entry 0 is
  // the one the title changes.
  const Screen standard;
  for (int index = 1; index < kPaletteSize; ++index) {
    EXPECT_EQ(screen.paletteEntry(index), standard.paletteEntry(index)) << "palette entry " << index;
  }
}

void FlowSession::fillEveryValue() {
  ProgramState& state = program.state;
  float value = 1;
  // Counts up from 1, so no number is left at 0 and a field missed by the reset stands out: the
  // eight birth digits get 1 to 8.
  for (float* number : everyNumber(state)) *number = value++;
  for (std::string* text : everyText(state)) *text = "left over";
  for (auto& marks : state.energy.energyMark) marks.fill(true);
  // Any step other than null will do here, since the reset check expects null.
  program.musicStep = graphQuestionStep;
}

// Meant to follow fillEveryValue and the reset under test; on a state that was never filled it
// could pass without proving anything.
void FlowSession::expectEveryValueReset() {
  ProgramState& state = program.state;
  int index = 0;
  for (const float* number : everyNumber(state)) {
    EXPECT_EQ(*number, 0) << "number " << index++ << " of the state";
  }
  for (const std::string* text : everyText(state)) EXPECT_EQ(*text, "");
  for (const auto& marks : state.energy.energyMark) {
    for (const bool mark : marks) EXPECT_FALSE(mark);
  }
  EXPECT_EQ(program.musicStep, nullptr);
}

}  // namespace numerology::testing
