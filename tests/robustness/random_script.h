#pragma once

#include <cstdint>
#include <vector>

#include "tests/robustness/birth_date.h"
#include "tests/robustness/key_script.h"

namespace numerology::testing {

// The keys of one random run of the whole program, the same for the same seed:
// whole calculations with valid, refused and absurd entries, three-sixes dates
// followed by repeats typed ahead (which pile the phrase up in the music queue),
// and noise of every kind a keyboard gives: digits, letters, Cyrillic letters,
// control and function keys, Backspace, Left, Esc, lines longer than 255
// characters. Most keys are typed ahead; some arrive after a pause.
KeyScript randomScript(std::uint64_t seed, const std::vector<BirthDate>& threeSixesDates);

}  // namespace numerology::testing
