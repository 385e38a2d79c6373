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

// The glyph grown by one pixel in all eight directions.
constexpr Glyph grown(const Glyph& glyph) {
    Glyph result{};
    for (int row = 0; row < glyph_rows; ++row) {
        std::uint16_t rows = glyph[row];
        if (row > 0) rows |= glyph[row - 1];
        if (row + 1 < glyph_rows) rows |= glyph[row + 1];
        result[row] = static_cast<std::uint16_t>(rows | rows << 1 | rows >> 1);
    }
    return result;
}

constexpr bool meet(const Glyph& a, const Glyph& b) {
    for (int row = 0; row < glyph_rows; ++row)
        if (a[row] & b[row]) return true;
    return false;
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
