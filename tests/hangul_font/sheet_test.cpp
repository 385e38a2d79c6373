/*
 * Checks that text becomes a list of syllable numbers with one entry for each character, and that
 * such a list is drawn into a PNG of the expected size. Both halves use no_syllable for an empty
 * cell. Malformed text and a path that cannot be written must both be reported as failures.
 */
#include "sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace hangul_font;

TEST(Sheet, TextGivesItsSyllablesAndEmptyCellsForTheRest) {
    const auto syllables = syllables_of_text("가 a힣\xF0\x9F\x98\x80");
    ASSERT_TRUE(syllables);
    // U+D7A3 - U+AC00 = 11171, and the four bytes of the last character make one cell, not four.
    EXPECT_EQ(*syllables, (std::vector<int>{0, no_syllable, no_syllable, 11171, no_syllable}));
    EXPECT_EQ(syllables_of_text(""), std::vector<int>{});
}

TEST(Sheet, MalformedUtf8IsRefused) {
    // In turn: a character cut short, a second byte that continues nothing, a continuation byte
    // alone, and a byte that UTF-8 never uses.
    for (const char* text : {"\xEA\xB0", "\xEA\x41\x80", "\x80", "\xFF"}) EXPECT_FALSE(syllables_of_text(text)) << text;
}

TEST(Sheet, WritesAPngOfTwoLinesASyllableLine) {
    const auto path = std::filesystem::temp_directory_path() / ("sheet_test_" + std::to_string(::getpid()) + ".png");
    JamoFont font;
    font.first[0][1][3] = 0x7F00;  // a short stroke for ㄱ before ㅏ
    const SyllableBitmaps targets(syllable_count);
    ASSERT_TRUE(write_sheet(path.string(), font, targets, {0, no_syllable, 1}));
    std::ifstream in(path, std::ios::binary);
    std::string head(24, '\0');
    in.read(head.data(), 24);
    EXPECT_EQ(head.substr(1, 3), "PNG");
    const auto big_endian = [&](int at) {
        return static_cast<unsigned char>(head[at]) << 24 | static_cast<unsigned char>(head[at + 1]) << 16 |
               static_cast<unsigned char>(head[at + 2]) << 8 | static_cast<unsigned char>(head[at + 3]);
    };
    // Width and height follow the 8 bytes of signature and the 8 of the first chunk's length and
    // type.
    EXPECT_EQ(big_endian(16), 3 * 36);  // three cells of 18 pixels, drawn twice as large
    EXPECT_EQ(big_endian(20), 2 * 36);  // the font's line and the source's
    std::filesystem::remove(path);
    EXPECT_FALSE(write_sheet("no/such/folder/sheet.png", font, targets, {0}));
}

}  // namespace
