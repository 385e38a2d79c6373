/*
 * Counts how many glyphs set each pixel position and keeps the positions that reach the asked
 * share.
 */
#include "common_pixels.h"

#include <array>

namespace hangul_font {

Glyph common_pixels(std::span<const Glyph> glyphs, int percent) {
    std::array<int, glyph_pixels> counts{};
    for (const Glyph& glyph : glyphs)
        for (int row = 0; row < glyph_rows; ++row)
            for (int column = 0; column < glyph_columns; ++column)
                counts[row * glyph_columns + column] += pixel(glyph, row, column);
    Glyph common{};
    // Both sides are scaled by 100 to stay in integers: 3 glyphs at 50 percent need 150, so 2
    // votes (200) pass.
    const auto needed = static_cast<long>(glyphs.size()) * percent;
    for (int row = 0; row < glyph_rows; ++row)
        for (int column = 0; column < glyph_columns; ++column)
            if (!glyphs.empty() && counts[row * glyph_columns + column] * 100L >= needed)
                common[row] |= static_cast<std::uint16_t>(1u << (glyph_columns - 1 - column));
    return common;
}

}  // namespace hangul_font
