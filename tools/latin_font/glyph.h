#pragma once

#include <array>
#include <cstdint>

// One 8x16 glyph: a byte a row, top row first, most significant bit leftmost.
using Glyph8x16 = std::array<std::uint8_t, 16>;
