#pragma once

#include <string>

#include "numerology/program_state.h"

namespace numerology {

// The name, the date digits and every value that the calculation computed, as
// one JSON object keyed by the names of the program's records; numbered values
// (energyCount, lifeDigit, decadeLevel) are arrays from index 1.
std::string readingJson(const ProgramState& state);

}  // namespace numerology
