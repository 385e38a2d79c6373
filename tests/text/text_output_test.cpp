// graphputs, htextxy and textxy on the adapter model with a font of
// distinct pseudo-random glyphs, so that every glyph that is read shows.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "tests/support/machine_fixture.h"

namespace vga400 {
namespace {

using Glyph32 = std::array<std::uint8_t, 32>;
using Glyph16 = std::array<std::uint8_t, 16>;

using test::kPage0;
// Written over the two glyph buffers before drawing, so that a buffer still full of it proves that
// no glyph of that kind was taken.
constexpr std::int8_t kMarker = 0x3D;

// A linear congruential generator whose state wraps at 32 bits. The top byte is used because the
// low bits of such a generator repeat quickly. The same seed gives the same font on every run:
// seed 1 starts with state 1015568748, whose top byte is 0x3C.
void fill_pseudo_random(std::int8_t* bytes, std::size_t count, std::uint32_t seed) {
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<std::int8_t>(state >> 24);
    }
}

Glyph32 hangul_glyph(const std::int8_t* bytes) {
    Glyph32 g;
    std::memcpy(g.data(), bytes, g.size());
    return g;
}
Glyph32 han_mem_now() { return hangul_glyph(han_mem); }
Glyph16 eng_mem_now() {
    Glyph16 g;
    std::memcpy(g.data(), eng_mem, g.size());
    return g;
}
// `code` is a plain index from 0 to 255; a negative char must be converted before it gets here.
Glyph16 latin_glyph(int code) {
    Glyph16 g;
    std::memcpy(g.data(), english[code], g.size());
    return g;
}

// A jamo glyph of the font: set and glyph index; index 0 leaves the part out.
struct Part {
    int set = 0;
    // A default Part, written {} in the tests, is therefore an absent one.
    int index = 0;
};

// The expected glyph, built apart from the library: the initial is copied, then vowel and final
// are ORed over it. Index 0 is tested and not looked up, because glyph 0 of the test font holds
// random bits too; a library that read it would not match.
Glyph32 composed(Part initial, Part vowel, Part final_) {
    Glyph32 g{};
    if (initial.index) g = hangul_glyph(first[initial.set][initial.index]);
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (vowel.index) g[i] |= static_cast<std::uint8_t>(mid[vowel.set][vowel.index][i]);
        if (final_.index) g[i] |= static_cast<std::uint8_t>(endtable[final_.set][final_.index][i]);
    }
    return g;
}

class TextOutputTest : public test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        fill_pseudo_random(&first[0][0][0], sizeof first, 1);
        fill_pseudo_random(&mid[0][0][0], sizeof mid, 2);
        fill_pseudo_random(&endtable[0][0][0], sizeof endtable, 3);
        fill_pseudo_random(&english[0][0], sizeof english, 4);
        // The random fill covers the space as well, and the inverse test needs it blank.
        std::memset(english[' '], 0, sizeof english[' ']);
        std::memset(eng_mem, kMarker, sizeof eng_mem);
        std::memset(han_mem, kMarker, sizeof han_mem);
        set320by400mode();
        // Comes last, so that stores() and blits() count text output alone and nothing from the
        // mode set.
        forget_accesses();
    }

    int stores() {
        int count = 0;
        for (const Access& a : accesses()) count += a.kind == Access::Kind::st8;
        return count;
    }
    // Counts writes to port 3C4h, the VGA sequencer index. The tests expect one for each glyph
    // drawn, even for an empty glyph that stores no pixel.
    int blits() {
        int count = 0;
        for (const Access& a : accesses()) count += a.kind == Access::Kind::out8 && a.a == 0x3C4;
        return count;
    }

    // The cell at (x, y) of page 0 shows the glyph's set bits in `colour`
    // and 0 elsewhere, for the rows from `top` on.
    template <std::size_t N>
    void expect_cell(int x, int y, const std::array<std::uint8_t, N>& glyph, std::uint8_t colour, int top = 0) {
        constexpr int row_bytes = static_cast<int>(N) / 16;
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 8 * row_bytes; ++column) {
                // Rows past 399 are off the page and are skipped, not checked: at y = 392 only
                // rows 0 to 7 of the glyph are compared.
                if (y + row < top || y + row > 399) continue;
                const bool set = glyph[row * row_bytes + column / 8] & (0x80 >> (column % 8));
                ASSERT_EQ(planar_pixel(x + column, y + row), set ? colour : 0)
                    << "pixel " << column << "," << row << " of the cell at " << x << "," << y;
            }
        }
    }
};

// `code` holds the two bytes and the NUL. `cho`, `jung` and `jong` are its three 5-bit fields
// below the top bit: B7A1h is 1 01101 11101 00001, so 13, 29 and 1.
struct WorkedSyllable {
    const char* name;
    char code[3];
    std::int8_t cho, jung, jong;
    Part initial, vowel, final_;
};

// In these rows the initial's glyph index is its field less one, and a final field of 1 means no
// final. The sets depend on the neighbours: "ki" takes its vowel from set 0, while "gak", which
// has a final, takes it from set 2.
const WorkedSyllable kWorkedSyllables[] = {
    {"i", "\xB7\xA1", 13, 29, 1, {0, 12}, {1, 21}, {}},   {"neun", "\x93\x65", 4, 27, 5, {6, 3}, {3, 19}, {3, 4}},
    {"ba", "\xA4\x61", 9, 3, 1, {0, 8}, {1, 1}, {}},      {"bo", "\xA5\xA1", 9, 13, 1, {1, 8}, {1, 9}, {}},
    {"gak", "\x88\x62", 2, 3, 2, {5, 1}, {2, 1}, {0, 1}}, {"ki", "\xC7\xA1", 17, 29, 1, {0, 16}, {0, 21}, {}},
};

TEST_F(TextOutputTest, WorkedSyllablesComposeTheirGlyphsAndDrawThem) {
    for (const WorkedSyllable& s : kWorkedSyllables) {
        SCOPED_TRACE(s.name);
        // Each syllable is drawn in the same cell, and expect_cell wants 0 at the clear bits, so
        // pixels of the one before must be gone.
        set320by400mode();
        const Glyph32 want = composed(s.initial, s.vowel, s.final_);
        graphputs(40, 30, 0, 77, s.code, kPage0);
        EXPECT_EQ(han_mem_now(), want);
        EXPECT_EQ(_x, 56);
        expect_cell(40, 30, want, 77);

        // Without the marker the glyph left by graphputs would satisfy the next check even if
        // htextxy composed nothing.
        std::memset(han_mem, kMarker, sizeof han_mem);
        htextxy(s.cho, s.jung, s.jong, 0, 77, kPage0);
        EXPECT_EQ(han_mem_now(), want) << "the fields given directly";
        EXPECT_EQ(_x, 72);
    }
    for (std::int8_t b : eng_mem) EXPECT_EQ(b, kMarker) << "no Latin glyph taken";
}

TEST_F(TextOutputTest, StyleAppliesToTheWholeComposedSyllable) {
    const WorkedSyllable& neun = kWorkedSyllables[1];
    Glyph32 want = composed(neun.initial, neun.vowel, neun.final_);
    // Inverting each part before the OR would differ: parts 0x0F and 0xF0 give 0x00 when the whole
    // is inverted, but 0xFF when they are inverted one by one.
    for (auto& byte : want) byte = static_cast<std::uint8_t>(~byte);
    graphputs(0, 0, 1, 5, neun.code, kPage0);
    EXPECT_EQ(han_mem_now(), want);
    expect_cell(0, 0, want, 5);
}

// Any style but 1..3 leaves a glyph as composed: the same stores, in the
// same order, as style 0, for a syllable and a Latin letter.
TEST_F(TextOutputTest, StylesOtherThan1To3DrawExactlyAsStyle0) {
    // No split is needed in the literal: g is not a hex digit, so the escape ends at 65.
    const char* text = "\x93\x65g";
    graphputs(40, 30, 0, 77, text, kPage0);
    const std::vector<Access> plain = accesses();
    const Glyph32 plain_syllable = han_mem_now();
    const Glyph16 plain_letter = eng_mem_now();
    // Empty glyphs would make the comparisons below pass without showing anything.
    ASSERT_NE(plain_syllable, Glyph32{});
    ASSERT_NE(plain_letter, Glyph16{});
    for (std::int16_t style : {4, -1, 100}) {
        SCOPED_TRACE(style);
        set320by400mode();
        forget_accesses();
        graphputs(40, 30, style, 77, text, kPage0);
        EXPECT_TRUE(accesses() == plain);
        EXPECT_EQ(han_mem_now(), plain_syllable);
        EXPECT_EQ(eng_mem_now(), plain_letter);
    }
}

// The walk never reads past the NUL: each lead byte is alone in a block of
// its own size, so that a read past it is caught by the address checker.
TEST_F(TextOutputTest, LeadByteBeforeTheNulTakesTheNulAndEndsTheString) {
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        SCOPED_TRACE(lead);
        const std::vector<char> text{static_cast<char>(lead), '\0'};
        graphputs(0, 100, 0, 1, text.data(), kPage0);
        // Bits 6 to 2 of the lead are the initial's field: B7h gives 34h >> 2 = 13, so glyph 12.
        // With a NUL as second byte the vowel field can only be 0, 8, 16 or 24, none of which is a
        // vowel, and the final field is 0. That leaves the initial alone, from set 0.
        const int field = (lead & 0x7C) >> 2;
        const int initial = field >= 2 && field <= 20 ? field - 1 : 0;
        EXPECT_EQ(han_mem_now(), composed({0, initial}, {}, {}));
        EXPECT_EQ(_x, 16);
    }
    for (std::int8_t b : eng_mem) EXPECT_EQ(b, kMarker) << "no Latin glyph taken";
}

TEST_F(TextOutputTest, SecondByteBelow80hBelongsToTheCode) {
    graphputs(0, 0, 0, 1, "\xA4\x61", kPage0);
    EXPECT_EQ(_x, 16);
    EXPECT_EQ(blits(), 1);
    for (std::int8_t b : eng_mem) EXPECT_EQ(b, kMarker) << "61h is not drawn as a letter";

    // The literal is split because a is a hex digit and would be read as part of the escape before
    // it.
    graphputs(0, 0, 0, 1,
              "\xA4\x61"
              "a",
              kPage0);
    EXPECT_EQ(_x, 24);
    EXPECT_EQ(eng_mem_now(), latin_glyph('a'));
}

TEST_F(TextOutputTest, FillCodeIsAnEmptyGlyphInEveryStyle) {
    for (std::int16_t style : {0, 1, 2, 3, 4, -1, 100}) {
        SCOPED_TRACE(style);
        set320by400mode();
        forget_accesses();
        // 8441h splits into the fields 1, 2 and 1, which select no initial, no vowel and no final,
        // yet the cursor still moves 16 pixels.
        graphputs(40, 100, style, 9, "\x84\x41", kPage0);
        EXPECT_EQ(_x, 56);
        EXPECT_EQ(blits(), 1);
        if (style == 1) {
            EXPECT_EQ(stores(), 256) << "inverse paints the whole cell";
            Glyph32 solid;
            solid.fill(0xFF);
            expect_cell(40, 100, solid, 9);
        } else {
            EXPECT_EQ(stores(), 0);
        }
    }
}

TEST_F(TextOutputTest, BlankLatinGlyphInInverseIsASolidCell) {
    graphputs(100, 200, 1, 6, " ", kPage0);
    EXPECT_EQ(stores(), 128);
    Glyph16 solid;
    solid.fill(0xFF);
    expect_cell(100, 200, solid, 6);
    EXPECT_EQ(_x, 108);
}

TEST_F(TextOutputTest, LatinCharactersAreTheirFontGlyphsWithNoControlCodes) {
    graphputs(8, 16, 0, 12, "g\n", kPage0);
    expect_cell(8, 16, latin_glyph(0x67), 12);
    expect_cell(16, 16, latin_glyph(0x0A), 12);
    // The line feed takes 8 pixels like any letter, 8 + 2 * 8 = 24, and the row stays as it was.
    EXPECT_EQ(_x, 24);
    EXPECT_EQ(_y, 16);
}

TEST_F(TextOutputTest, CursorStandsAfterTheString) {
    graphputs(3, 7, 0, 1,
              "ab\xB7\xA1"
              "c\x93\x65",
              kPage0);
    EXPECT_EQ(_x, 3 + 3 * 8 + 2 * 16);
    EXPECT_EQ(_y, 7);

    forget_accesses();
    graphputs(-20, 300, 2, 1, "", kPage0);
    // The start position is stored even when there is no character to draw.
    EXPECT_EQ(_x, -20);
    EXPECT_EQ(_y, 300);
    EXPECT_TRUE(accesses().empty()) << "an empty string draws nothing";
}

TEST_F(TextOutputTest, GraphputsStartsAtItsOwnPlaceAndDirectCallsContinue) {
    graphputs(100, 50, 0, 3, "a", kPage0);
    graphputs(20, 80, 0, 4, "b", kPage0);
    expect_cell(20, 80, latin_glyph('b'), 4);
    // textxy and htextxy take no position. They draw at the cursor and move it: 20 + 8 = 28, then
    // 36, then 52 after the syllable.
    textxy('c', 0, 5, kPage0);
    expect_cell(28, 80, latin_glyph('c'), 5);
    htextxy(13, 29, 1, 0, 6, kPage0);
    expect_cell(36, 80, composed({0, 12}, {1, 21}, {}), 6);
    EXPECT_EQ(_x, 52);
    EXPECT_EQ(_y, 80);
}

TEST_F(TextOutputTest, TextAtRow392ShowsTheTopEightRowsOnly) {
    graphputs(0, 392, 0, 8,
              "\xB7\xA1"
              "a",
              kPage0);
    EXPECT_EQ(_x, 24);
    const Glyph32 i = composed({0, 12}, {1, 21}, {});
    expect_cell(0, 392, i, 8);
    expect_cell(16, 392, latin_glyph('a'), 8);
    int set_bits = 0;
    for (int row = 0; row < 8; ++row) {
        set_bits += std::popcount(i[2 * row]) + std::popcount(i[2 * row + 1]);
        set_bits += std::popcount(static_cast<std::uint8_t>(english['a'][row]));
    }
    // expect_cell skips the rows below 399, so this count is what proves that no pixel was stored
    // for them. It allows one store for each set bit of the top eight rows.
    EXPECT_EQ(stores(), set_bits) << "nothing below row 399 or on page 1";
}

// What the library does with what the string walk never passes.
TEST_F(TextOutputTest, LatinCodesFrom80hDrawTheirOwnGlyph) {
    for (int code = 0x80; code <= 0xFF; ++code) {
        // The cast makes the code negative, 80h becoming -128, so the library has to turn it back
        // into 128 to find the glyph. Only eng_mem is compared, so it doesn't matter that the
        // cursor runs off the right edge.
        textxy(static_cast<std::int8_t>(code), 0, 1, kPage0);
        ASSERT_EQ(eng_mem_now(), latin_glyph(code)) << code;
    }
}

TEST_F(TextOutputTest, FieldsOutsideTheJohabRangeLeaveTheirPartOut) {
    htextxy(40, 3, 1, 0, 1, kPage0);
    EXPECT_EQ(han_mem_now(), composed({}, {0, 1}, {}));
    htextxy(13, -1, 99, 0, 1, kPage0);
    EXPECT_EQ(han_mem_now(), composed({0, 12}, {}, {}));
    // All three fields are out of range. The buffer must come out as zeros and not keep the
    // initial of the call before.
    htextxy(-128, 127, 32, 0, 1, kPage0);
    EXPECT_EQ(han_mem_now(), Glyph32{});
}

// A string of the longest length whose last code takes the NUL: the walk
// stops there instead of running on before the string.
TEST_F(TextOutputTest, LeadByteAtTheEndOfTheLongestStringStopsTheWalk) {
    // The lead byte lands at index 32766 and the NUL at 32767, the largest 16-bit signed value; a
    // step of two past the lead would give 32768, which no longer fits.
    std::vector<char> text(32767, 'a');
    text.back() = '\xB7';
    text.push_back('\0');
    graphputs(0, 1000, 0, 1, text.data(), kPage0);
    // The sum is 262144, four times 65536, so the 16-bit cursor wraps round to exactly 0.
    EXPECT_EQ(_x, static_cast<std::int16_t>(32766 * 8 + 16));
    EXPECT_EQ(han_mem_now(), composed({0, 12}, {}, {}));
}

}  // namespace
}  // namespace vga400
