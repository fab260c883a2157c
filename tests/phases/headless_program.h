#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/headless/headless_backend.h"
#include "phases/phases.h"

namespace numerology::testing {

// A program on the headless backend, put together as the real main does it.
// The backend type lets a test watch what is presented.
template <typename BackendType = HeadlessBackend>
struct HeadlessProgram {
  BackendType backend;
  MusicPlayer player;
  Console console{backend, player};
  Program program{console};
};

// The keys of a data entry for a date written as eight digits, ddmmyyyy
// (first year digit 0 or 1, so that no notice comes), confirmed with "y".
inline void typeReading(HeadlessBackend& backend, std::string_view name, std::string_view eightDigits) {
  backend.typeLine(name);
  for (const char digit : eightDigits) backend.typeLine(std::string(1, digit));
  backend.typeLine("y");
}

// The eight date digits of ddmmyyyy and the name, as the entry stores them.
inline void setBirth(BirthData& birth, std::string_view name, std::string_view eightDigits) {
  float* const digits[] = {&birth.dayDigit1,  &birth.dayDigit2,  &birth.monthDigit1, &birth.monthDigit2,
                           &birth.yearDigit1, &birth.yearDigit2, &birth.yearDigit3,  &birth.yearDigit4};
  for (std::size_t i = 0; i < 8; ++i) *digits[i] = static_cast<float>(eightDigits[i] - '0');
  birth.name = name;
}

// Runs the whole program until it waits for a key that the script lacks.
inline ::testing::AssertionResult runsOutOfKeys(Program& program) {
  try {
    runLoop(program);
  } catch (const KeysExhausted&) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the program ended before its keys ran out";
}

// Runs one phase (or step) until it waits for a key that the script lacks.
inline ::testing::AssertionResult waitsForKeys(Program& program, PhaseStep step) {
  try {
    step(program);
  } catch (const KeysExhausted&) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the phase returned before its keys ran out";
}

}  // namespace numerology::testing
