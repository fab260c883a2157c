#pragma once

#include <string>

#include "benchmarks/screen_match.h"

namespace numerology::bench {

// A PNG file's pixels, such as numerology-card's pictures of the screen.
// Throws std::runtime_error when the file cannot be read.
Picture readPicture(const std::string& path);

}  // namespace numerology::bench
