#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace numerology {

inline constexpr int kWindowIconSize = 64;

// The program's icon, the life-calendar graph the package installs, drawn at
// build time by tools/make_icon: RGBA bytes, row by row from the top. The
// main hands it to the window.
extern const std::array<std::uint8_t, std::size_t{kWindowIconSize} * kWindowIconSize * 4> kWindowIconRgba;

}  // namespace numerology
