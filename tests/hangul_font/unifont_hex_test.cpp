/*
 * Checks how hexadecimal digits become a glyph of 16 rows, and how a whole .hex file becomes one
 * bitmap for each syllable. The HexFile fixture writes a complete file in which each syllable's
 * bottom row holds its own number, so a glyph put in the wrong place gives itself away. One
 * missing or narrow syllable must make the whole read fail, with a message in the error argument.
 */
#include "unifont_hex.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "syllable.h"

namespace {

using namespace hangul_font;

TEST(UnifontHex, DigitsGiveRowsTopDownLeftByteFirst) {
    const auto glyph = parse_hex_glyph("00000000001000101F9000900090009E01100110021004101810001000100000");
    ASSERT_TRUE(glyph);
    EXPECT_EQ((*glyph)[0], 0x0000);
    EXPECT_EQ((*glyph)[2], 0x0010);
    // Four digits make a row, so row 4 is digits 16 to 19, "1F90".
    EXPECT_EQ((*glyph)[4], 0x1F90);
    EXPECT_EQ((*glyph)[14], 0x0010);
    EXPECT_TRUE(pixel(*glyph, 4, 3));  // 1Fh: columns 3..7 of the left byte
    EXPECT_FALSE(pixel(*glyph, 4, 2));
    EXPECT_TRUE(pixel(*glyph, 2, 11));  // 10h in the right byte: column 8 + 3
}

TEST(UnifontHex, OnlySixtyFourHexDigitsMakeAGlyph) {
    EXPECT_FALSE(parse_hex_glyph("00000000001000101F9000900090009E"));  // an 8x16 glyph
    EXPECT_FALSE(parse_hex_glyph(std::string(65, '0')));
    // The length is right here, so only the last character can be the reason for the refusal.
    EXPECT_FALSE(parse_hex_glyph(std::string(63, '0') + "G"));
}

// A small .hex file: every syllable gets a glyph of its own number, other
// characters are mixed in, and `change` may spoil one syllable's line.
class HexFile : public testing::Test {
protected:
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("hangul_font_test_" + std::to_string(::getpid()) + ".hex");

    void TearDown() override { std::filesystem::remove(path); }

    void write(int spoiled_syllable = -1, const std::string& spoiled_bitmap = "") {
        // Opening the file empties it, so a test may call write several times.
        std::ofstream out(path);
        out << "0041:0000000018242442427E424242420000\n";
        for (int n = 0; n < syllable_count; ++n) {
            char code[8];
            std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(first_syllable + n));
            if (n == spoiled_syllable) {
                // An empty bitmap leaves the syllable's line out altogether; any other text takes
                // the place of the good glyph.
                if (!spoiled_bitmap.empty()) out << code << ':' << spoiled_bitmap << '\n';
                continue;
            }
            char row[8];
            std::snprintf(row, sizeof row, "%04X", static_cast<unsigned>(n));
            // These lines end in CR LF and the others in LF alone, so the reader has to cope with
            // both. Syllable 11171 gets the bottom row 2BA3h.
            out << code << ':' << std::string(60, '0') << row << "\r\n";
        }
        // D7A4h is the first code after the last syllable. Its solid glyph must not find its way
        // into the result.
        out << "D7A4:" << std::string(64, 'F') << '\n';
    }
};

TEST_F(HexFile, SyllablesAreReadInCodeOrder) {
    write();
    std::string error;
    const auto bitmaps = read_syllable_bitmaps(path.string(), error);
    ASSERT_TRUE(bitmaps) << error;
    ASSERT_EQ(bitmaps->size(), static_cast<std::size_t>(syllable_count));
    // Both ends, a neighbour, and 587, the last syllable of the first initial, as 21 * 28 = 588.
    for (const int n : {0, 1, 587, 11171}) {
        EXPECT_EQ((*bitmaps)[n][15], n);
        EXPECT_EQ((*bitmaps)[n][0], 0);
    }
}

TEST_F(HexFile, MissingOrNarrowSyllableIsAnError) {
    struct Case {
        int syllable;
        std::string bitmap;
    };
    // A gap in the middle, a gap at the very end, and a glyph of 32 digits, which is only 8 pixels
    // wide.
    for (const Case& c : {Case{40, ""}, Case{11171, ""}, Case{5, std::string(32, '0')}}) {
        write(c.syllable, c.bitmap);
        std::string error;
        EXPECT_FALSE(read_syllable_bitmaps(path.string(), error)) << c.syllable;
        EXPECT_FALSE(error.empty());
    }
}

TEST(UnifontHex, UnreadableFileIsAnError) {
    std::string error;
    EXPECT_FALSE(read_syllable_bitmaps("no/such/file.hex", error));
    EXPECT_NE(error.find("no/such/file.hex"), std::string::npos);
}

}  // namespace
