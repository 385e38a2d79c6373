// The glyph styles (inverse, outline, shadow edge) and or_image, byte for
// byte, with guard bytes around every glyph.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/graphics.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Style = void (*)(std::uint8_t*, std::int16_t);
using Setting = std::vector<std::pair<int, std::uint8_t>>;  // byte index, value; the rest 0

// One call of a style and the glyph it must leave. `chars` is the count handed to the style and
// `bytes` the size of the buffer that is really there. They differ for counts of 0 or less, where
// the test still needs some bytes that it can prove untouched.
struct StyleCase {
    const char* what;
    Style style;
    std::int16_t chars;
    int bytes;  // bytes of the caller's glyph
    Setting before;
    Setting after;
    // With an empty `before` the fill is the whole glyph: 0xFF gives a solid cell, and 0x80 sets
    // column 0 in every row of an 8x16 glyph.
    std::uint8_t fill = 0;        // value of the bytes not listed in `before`
    std::uint8_t fill_after = 0;  // value of the bytes not listed in `after`
};

// The fill goes in first and the listed bytes overwrite it. Indexes are not checked, so each must
// be below `bytes`.
Bytes glyph_of(int bytes, const Setting& setting, std::uint8_t fill) {
    Bytes g(static_cast<std::size_t>(bytes), fill);
    for (auto [index, value] : setting) g[static_cast<std::size_t>(index)] = value;
    return g;
}

// Bit 0x80 is the leftmost pixel of a byte. Count 16 means one byte a row; the other positive
// outline and shadow counts expect two, so row r is bytes 2r and 2r+1. Outline of byte 5 = 0x10 in
// an 8x16 glyph: the rows above and below get 0x10, row 5 gets 0x20 | 0x08 = 0x28, and the pixel
// itself goes out. In a 16x16 glyph column 7 is bit 0x01 of the left byte; its right neighbour,
// bit 0x80 of the next byte, must stay clear.
const StyleCase kStyleCases[] = {
    // The worked examples, one set pixel each.
    {"8x16 column 3 of row 5, outline", convert2, 16, 16, {{5, 0x10}}, {{4, 0x10}, {5, 0x28}, {6, 0x10}}},
    {"8x16 column 3 of row 5, shadow", convert3, 16, 16, {{5, 0x10}}, {{5, 0x08}, {6, 0x10}}},
    {"16x16 column 7 of row 1, outline", convert2, 32, 32, {{2, 0x01}}, {{0, 0x01}, {2, 0x02}, {4, 0x01}}},
    {"16x16 column 7 of row 1, shadow", convert3, 32, 32, {{2, 0x01}}, {{4, 0x01}}},
    {"16x16 column 8 of row 1, outline", convert2, 32, 32, {{3, 0x80}}, {{1, 0x80}, {3, 0x40}, {5, 0x80}}},
    {"16x16 column 8 of row 1, shadow", convert3, 32, 32, {{3, 0x80}}, {{3, 0x40}, {5, 0x80}}},
    // Whole cells.
    {"empty 8x16, inverse", convert1, 16, 16, {}, {}, 0x00, 0xFF},
    {"empty 16x16, inverse", convert1, 32, 32, {}, {}, 0x00, 0xFF},
    {"empty 8x16, outline", convert2, 16, 16, {}, {}},
    {"empty 16x16, shadow", convert3, 32, 32, {}, {}},
    {"solid 8x16, outline", convert2, 16, 16, {}, {}, 0xFF, 0x00},
    {"solid 16x16, outline", convert2, 32, 32, {}, {}, 0xFF, 0x00},
    {"solid 8x16, shadow", convert3, 16, 16, {}, {}, 0xFF, 0x00},
    {"solid 16x16, shadow", convert3, 32, 32, {}, {}, 0xFF, 0x00},
    {"column 0 in every row, outline", convert2, 16, 16, {}, {}, 0x80, 0x40},
    {"column 0 in every row, shadow", convert3, 16, 16, {}, {}, 0x80, 0x40},
    // Top and bottom rows: nothing spreads out of the cell.
    {"8x16 bottom row 18h, outline", convert2, 16, 16, {{15, 0x18}}, {{14, 0x18}, {15, 0x24}}},
    {"8x16 top row 18h, shadow", convert3, 16, 16, {{0, 0x18}}, {{0, 0x04}, {1, 0x18}}},
    {"16x16 top row, outline", convert2, 32, 32, {{0, 0x10}}, {{0, 0x28}, {2, 0x10}}},
    {"16x16 bottom row, outline", convert2, 32, 32, {{31, 0x08}}, {{29, 0x08}, {31, 0x14}}},
    {"16x16 bottom row, shadow", convert3, 32, 32, {{31, 0x08}}, {{31, 0x04}}},
    // Counts that are no glyph: only the caller's bytes, at most 32, change.
    {"inverse of 5 bytes", convert1, 5, 5, {}, {}, 0x0F, 0xF0},
    {"inverse of 0 bytes", convert1, 0, 4, {{1, 0x12}}, {{1, 0x12}}},
    {"inverse of a negative count", convert1, -3, 4, {{1, 0x12}}, {{1, 0x12}}},
    {"outline of 8 bytes, two a row", convert2, 8, 8, {{2, 0x01}}, {{0, 0x01}, {2, 0x02}, {4, 0x01}}},
    {"outline of 3 bytes", convert2, 3, 3, {{1, 0x80}}, {{1, 0x40}}},
    {"outline of 0 bytes", convert2, 0, 2, {{0, 0x10}}, {{0, 0x10}}},
    {"outline of a negative count", convert2, -1, 2, {{0, 0x10}}, {{0, 0x10}}},
    {"shadow of 20 bytes, two a row", convert3, 20, 20, {{17, 0x80}}, {{17, 0x40}, {19, 0x80}}},
    {"shadow of a negative count", convert3, -32, 2, {{0, 0x10}}, {{0, 0x10}}},
    {"outline of 40 bytes works on the first 32",
     convert2,
     40,
     40,
     {{31, 0x10}, {33, 0x10}},
     {{29, 0x10}, {31, 0x28}, {33, 0x10}}},
    {"shadow of 40 bytes works on the first 32", convert3, 40, 40, {{30, 0x10}, {32, 0x10}}, {{30, 0x08}, {32, 0x10}}},
};

TEST(GlyphStyle, WorkedExamplesAndEdgesByteForByte) {
    constexpr std::size_t kGuard = 8;
    // The guard value has set bits, so a style that took a guard byte for a neighbouring row would
    // also light pixels in the edge rows of the glyph, for example in the empty outline case.
    constexpr std::uint8_t kGuardValue = 0xA5;
    for (const StyleCase& c : kStyleCases) {
        SCOPED_TRACE(c.what);
        const Bytes want = glyph_of(c.bytes, c.after, c.fill_after);

        // Inside guard bytes: nothing in front of or behind the glyph changes.
        Bytes guarded(kGuard, kGuardValue);
        // Kept unstyled, because the styles work in place and the second run below must start from
        // the same input.
        const Bytes before = glyph_of(c.bytes, c.before, c.fill);
        guarded.insert(guarded.end(), before.begin(), before.end());
        guarded.insert(guarded.end(), kGuard, kGuardValue);
        c.style(guarded.data() + kGuard, c.chars);
        EXPECT_EQ(Bytes(guarded.begin() + kGuard, guarded.end() - kGuard), want);
        EXPECT_EQ(Bytes(guarded.begin(), guarded.begin() + kGuard), Bytes(kGuard, kGuardValue));
        EXPECT_EQ(Bytes(guarded.end() - kGuard, guarded.end()), Bytes(kGuard, kGuardValue));

        // In a block of exactly the glyph's size, so that any access past it
        // is caught by the address checker.
        Bytes exact = before;
        c.style(exact.data(), c.chars);
        EXPECT_EQ(exact, want);
    }
}

// Outline and shadow as the pixel rules read, for every single set pixel of
// both glyph sizes: diagonal neighbours don't count and nothing crosses
// between the two bytes of a 16x16 row.
TEST(GlyphStyle, EverySinglePixelFollowsTheNeighbourRules) {
    for (int width : {8, 16}) {
        const int row_bytes = width / 8;
        const int chars = 16 * row_bytes;
        // Every pixel in turn is the only one set: 128 positions at width 8 and 256 at width 16,
        // each compared over the full cell.
        for (int pixel = 0; pixel < 16 * width; ++pixel) {
            const int px = pixel % width, py = pixel / width;
            Bytes glyph(static_cast<std::size_t>(chars), 0);
            // At width 16, pixel 25 is column 9 of row 1: byte 1 * 2 + 1 = 3, bit 0x80 >> 1 =
            // 0x40.
            glyph[static_cast<std::size_t>(py * row_bytes + px / 8)] = static_cast<std::uint8_t>(0x80 >> (px % 8));
            Bytes outline = glyph, shadow = glyph;
            convert2(outline.data(), static_cast<std::int16_t>(chars));
            convert3(shadow.data(), static_cast<std::int16_t>(chars));
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < width; ++x) {
                    // With px = 7 in a 16-wide glyph, x = 8 is next to it on screen but 8 / 8
                    // differs from 7 / 8, so neither style may light it.
                    const bool same_byte = x / 8 == px / 8;
                    const bool beside = y == py && same_byte && (x == px - 1 || x == px + 1);
                    const bool above_below = x == px && (y == py - 1 || y == py + 1);
                    const bool right = y == py && same_byte && x == px + 1;
                    const bool below = x == px && y == py + 1;
                    const auto byte = [&](const Bytes& g) {
                        return g[static_cast<std::size_t>(y * row_bytes + x / 8)];
                    };
                    const bool in_outline = byte(outline) & (0x80 >> (x % 8));
                    const bool in_shadow = byte(shadow) & (0x80 >> (x % 8));
                    // Both conditions are false at the set pixel itself, so this also demands that
                    // the styles clear it. ASSERT ends the test at the first mismatch instead of
                    // reporting thousands.
                    ASSERT_EQ(in_outline, beside || above_below)
                        << width << " wide, pixel " << px << "," << py << " at " << x << "," << y;
                    ASSERT_EQ(in_shadow, right || below)
                        << width << " wide, pixel " << px << "," << py << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(GlyphStyle, InverseTwiceGivesTheGlyphBack) {
    Bytes glyph(32);
    // The factor 37 is odd, so the 32 bytes are all different (5, 42, 79, ...) and a swapped or
    // skipped byte would show.
    for (std::size_t i = 0; i < glyph.size(); ++i) glyph[i] = static_cast<std::uint8_t>(i * 37 + 5);
    Bytes twice = glyph;
    convert1(twice.data(), 32);
    // Without this check a convert1 that did nothing would pass the final comparison.
    EXPECT_NE(twice, glyph);
    convert1(twice.data(), 32);
    EXPECT_EQ(twice, glyph);
}

TEST(OrImage, OrsTheSourceIntoTheDestinationOverTheCount) {
    // The pairs tell OR from other operations: 0x10 with 0x10 stays 0x10 where a sum would give
    // 0x20, a source of 0x00 keeps 0x33, and -128 (0x80) with 0x01 gives 0x81, which is -127 in a
    // signed byte.
    const std::vector<std::int8_t> src{0x01, 0x10, -128, 0x00, 0x7F};
    std::vector<std::int8_t> dest{0x02, 0x10, 0x01, 0x33, 0x00};
    or_image(src.data(), dest.data(), 4);
    EXPECT_EQ(dest, (std::vector<std::int8_t>{0x03, 0x10, -127, 0x33, 0x00})) << "the fifth byte is past the count";
    EXPECT_EQ(src, (std::vector<std::int8_t>{0x01, 0x10, -128, 0x00, 0x7F})) << "the source is only read";

    const std::vector<std::int8_t> kept = dest;
    or_image(src.data(), dest.data(), 0);
    or_image(src.data(), dest.data(), -5);
    EXPECT_EQ(dest, kept) << "a count of 0 or less changes nothing";

    std::vector<std::int8_t> copy = kept;
    // The count covers all five bytes. Since x | x is x, any change here would mean that a byte
    // was altered by something other than the OR.
    or_image(kept.data(), copy.data(), static_cast<std::int16_t>(copy.size()));
    EXPECT_EQ(copy, kept) << "a glyph ORed into its own copy";
}

}  // namespace
