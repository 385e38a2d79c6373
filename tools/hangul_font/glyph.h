#pragma once

// A 16x16 glyph bitmap: 16 rows top to bottom, bit 15 of a row is its
// leftmost pixel (so the row's high byte is the glyph's left byte).

#include <array>
#include <bit>
#include <cstdint>

namespace hangul_font {

inline constexpr int glyph_rows = 16;
inline constexpr int glyph_columns = 16;
inline constexpr int glyph_pixels = glyph_rows * glyph_columns;

using Glyph = std::array<std::uint16_t, glyph_rows>;

constexpr Glyph operator|(const Glyph& a, const Glyph& b) {
    Glyph result{};
    for (int row = 0; row < glyph_rows; ++row) result[row] = static_cast<std::uint16_t>(a[row] | b[row]);
    return result;
}

constexpr bool pixel(const Glyph& glyph, int row, int column) {
    return (glyph[row] >> (glyph_columns - 1 - column)) & 1u;
}

constexpr int wrong_pixels(const Glyph& a, const Glyph& b) {
    int count = 0;
    for (int row = 0; row < glyph_rows; ++row) count += std::popcount(static_cast<std::uint16_t>(a[row] ^ b[row]));
    return count;
}

}  // namespace hangul_font
