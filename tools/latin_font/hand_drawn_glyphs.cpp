#include "hand_drawn_glyphs.h"

namespace {

struct HandDrawnGlyph {
    char32_t character;
    Glyph8x16 rows;
};

// Drawn to the proportions of the fonts' own triangles, column 7 left free.
constexpr HandDrawnGlyph hand_drawn[] = {
    {U'\0', {}},  // code 0: blank
    {U'►', {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFE, 0xF8, 0xF0, 0xE0, 0xC0, 0x80, 0x00, 0x00, 0x00, 0x00}},
    {U'◄', {0x00, 0x02, 0x06, 0x0E, 0x1E, 0x3E, 0xFE, 0x3E, 0x1E, 0x0E, 0x06, 0x02, 0x00, 0x00, 0x00, 0x00}},
};

}  // namespace

std::optional<Glyph8x16> hand_drawn_glyph(char32_t character) {
    for (const HandDrawnGlyph& glyph : hand_drawn)
        if (glyph.character == character) return glyph.rows;
    return std::nullopt;
}
