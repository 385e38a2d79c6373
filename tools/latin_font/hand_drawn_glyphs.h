#pragma once

#include <optional>

#include "glyph.h"

// Glyphs for the characters of code page 437 that none of the console fonts has.
std::optional<Glyph8x16> hand_drawn_glyph(char32_t character);
