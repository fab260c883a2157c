#pragma once

#include <string>

#include "console/screen.h"

namespace numerology::testing {

// Writes the screen as a 640x480 RGB PNG, through its palette. Throws
// std::runtime_error when the file cannot be written.
void writeScreenPng(const Screen& screen, const std::string& path);

}  // namespace numerology::testing
