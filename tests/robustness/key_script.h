#pragma once

#include <string>
#include <vector>

#include "console/backend.h"
#include "console/headless/headless_backend.h"

namespace numerology::testing {

// One key of a scripted run and the simulated time from which it is there to
// be read; keys that come before the program asks for them are typed ahead.
struct ScriptedKey {
  Key key;
  double arrival = 0;
};

using KeyScript = std::vector<ScriptedKey>;

// Adds the text's characters, then Enter, all arriving at the given time.
void addLine(KeyScript& script, std::u32string_view text, double arrival = 0);

// Each UTF-8 text as a line of its own, typed ahead.
KeyScript scriptOfLines(const std::vector<std::string>& lines);

// Scripts every key into the backend, in order.
void load(const KeyScript& script, HeadlessBackend& backend);

// The keys as a person would read them: one typed line a row, Enter as the row
// end, other keys in angle brackets (<BS> <LEFT> <ESC> <U+0416>) and each
// change of arrival time as "@12.5s".
std::string describe(const KeyScript& script);

}  // namespace numerology::testing
