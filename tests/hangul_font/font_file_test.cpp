/*
 * Checks the byte image of a font in both directions: where glyphs land when written, that reading
 * restores them, and that a wrong size is refused. Marker glyphs with distinct tags are put into
 * otherwise empty fonts, so a misplaced table, set or byte shows up.
 */
#include "font_file.h"

#include <gtest/gtest.h>

namespace {

using namespace hangul_font;

// A glyph without zero bytes: the tag, then 1, 2, 3 ... 31.
Glyph marker(std::uint8_t tag) {
    Glyph glyph{};
    glyph[0] = static_cast<std::uint16_t>(tag << 8 | 0x01);
    // Row 1 is 0203h and row 15 is 1E1Fh, so swapped halves or shifted rows change the bytes.
    for (int row = 1; row < glyph_rows; ++row) glyph[row] = static_cast<std::uint16_t>((2 * row) << 8 | (2 * row + 1));
    return glyph;
}

TEST(FontFile, GlyphsLieAtTheirOffsetsLeftByteFirst) {
    JamoFont font;
    font.first[6][3] = marker(0xA1);
    font.mid[3][19] = marker(0xA2);
    font.endtable[3][4] = marker(0xA3);
    font.endtable[3][27] = marker(0xA4);

    const auto bytes = font_file_bytes(font);
    ASSERT_EQ(bytes.size(), 11520u);
    struct Expected {
        std::size_t offset;
        std::uint8_t tag;
    };
    // A glyph takes 32 bytes and the tables follow one another: first[6][3] is at 6 x 640 + 3 x 32
    // = 3936, and mid[3][19] at 5120 + 3 x 704 + 19 x 32 = 7840.
    for (const Expected e :
         {Expected{3936, 0xA1}, Expected{7840, 0xA2}, Expected{10752, 0xA3}, Expected{11488, 0xA4}}) {
        EXPECT_EQ(bytes[e.offset], e.tag) << e.offset;
        EXPECT_EQ(bytes[e.offset + 1], 0x01) << e.offset;  // right half of row 0
        EXPECT_EQ(bytes[e.offset + 2], 2) << e.offset;     // row 1, left byte
        EXPECT_EQ(bytes[e.offset + 31], 31) << e.offset;   // row 15, right byte
    }
    EXPECT_EQ(bytes.back(), 31);  // the last byte of endtable[3][27]

    int nonzero = 0;
    for (const auto b : bytes) nonzero += b != 0;
    EXPECT_EQ(nonzero, 4 * 32);  // the four markers and nothing else
}

TEST(FontFile, BytesReadBackIntoTheSameFont) {
    JamoFont font;
    font.first[0][1] = marker(1);
    font.mid[2][21] = marker(2);
    font.endtable[1][27] = marker(3);
    const auto read = font_from_bytes(font_file_bytes(font));
    ASSERT_TRUE(read);
    EXPECT_EQ(font_file_bytes(*read), font_file_bytes(font));
    // Compares a glyph directly, since equal images alone could hide something the writer leaves
    // out.
    EXPECT_EQ(read->mid[2][21], font.mid[2][21]);
}

TEST(FontFile, ImageOfAnyOtherSizeIsRejected) {
    // Empty, one byte short and one byte long.
    for (const std::size_t size : {std::size_t{0}, std::size_t{11519}, std::size_t{11521}})
        EXPECT_FALSE(font_from_bytes(std::vector<std::uint8_t>(size))) << size;
}

}  // namespace
