#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "glyph.h"
#include "psf_font.h"

// The 256 glyphs of the Latin font in code page 437 order, and where each came from.
struct LatinFont {
    std::array<Glyph8x16, 256> glyphs{};
    // Index of the source font that gave the glyph, or the font count for a hand-drawn glyph.
    std::array<std::size_t, 256> source{};
};

// Takes each code's glyph through its Unicode character from the first font that
// has the character, else from the hand-drawn glyphs. Throws std::runtime_error
// when a font is not 8x16 or a character is found nowhere.
LatinFont combine_latin_font(std::span<const PsfFont> fonts_by_preference);
