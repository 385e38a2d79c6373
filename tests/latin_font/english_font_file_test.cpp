// The built english.fnt, checked against the console fonts read here on their own.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/run_program.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Rows = std::array<std::uint8_t, 16>;

// The cases below hold references to these two names, which therefore have to outlive them.
const std::string full_greek = "/usr/share/consolefonts/FullGreek-VGA16.psf.gz";
const std::string uni2 = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";

// A file that cannot be opened gives no bytes, and a read error ends the loop with what came
// before it. Neither is reported here: console_font_glyph then finds no header or no character,
// and the size check in the test fails.
Bytes read_gzip(const std::string& path) {
    Bytes bytes;
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr) return bytes;
    std::uint8_t chunk[4096];
    int count = 0;
    while ((count = gzread(in, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + count);
    gzclose(in);
    return bytes;
}

// The 16 rows that a version 1 console font of 8x16 with a Unicode table gives
// to a single character; empty when the font lacks it.
std::vector<std::uint8_t> console_font_glyph(const std::string& path, char32_t character) {
    const Bytes font = read_gzip(path);
    // The two magic bytes, then the mode, then the bytes of a glyph. The length is tested first,
    // since the other tests index the header.
    if (font.size() < 4 || font[0] != 0x36 || font[1] != 0x04 || font[3] != 16) return {};
    // Bit 0 of the mode tells 512 glyphs from 256, and with it where the table starts: with 256
    // glyphs at 4 + 256 * 16 = 4100.
    const std::size_t glyph_count = (font[2] & 1) ? 512 : 256;
    std::size_t glyph = 0;
    bool in_sequence = false;
    // The table has no index of its own. Its entries follow glyph order, so the glyph number is
    // found by counting the end marks passed so far. Two bytes are read at a time, hence the test
    // of pos + 1.
    for (std::size_t pos = 4 + glyph_count * 16; pos + 1 < font.size() && glyph < glyph_count; pos += 2) {
        const std::uint16_t value = static_cast<std::uint16_t>(font[pos] | font[pos + 1] << 8);
        if (value == 0xFFFF) {
            // The end mark closes any open sequence too; without the reset, the single characters
            // of the next glyph would be skipped.
            ++glyph;
            in_sequence = false;
        } else if (value == 0xFFFE) {
            // From here to the end mark the values are parts of combined characters, and none of
            // them stands for the glyph alone.
            in_sequence = true;
        } else if (!in_sequence && value == character) {
            // The 16 bytes surely exist: the glyph number is below the count, and the table being
            // read lies behind all the bitmaps.
            const auto begin = font.begin() + static_cast<std::ptrdiff_t>(4 + glyph * 16);
            return {begin, begin + 16};
        }
    }
    return {};
}

// The code is not checked against the file's length, so each test asserts the 4096 bytes before it
// calls this. Code FFh takes bytes 4080 to 4095.
std::vector<std::uint8_t> built_glyph(const Bytes& file, int code) {
    const auto begin = file.begin() + code * 16;
    return {begin, begin + 16};
}

class EnglishFontFile : public ::testing::Test {
protected:
    const Bytes file = vga400::test::read_file_bytes(std::string(VGA400_DATA_DIR) + "/english.fnt");
};

TEST_F(EnglishFontFile, HoldsExactly256GlyphsOf16Bytes) { EXPECT_EQ(file.size(), 4096u); }

TEST_F(EnglishFontFile, EachCodeShowsTheConsoleFontGlyphOfItsCharacter) {
    ASSERT_EQ(file.size(), 4096u);
    struct Case {
        int code;
        char32_t character;
        const std::string& font;
    };
    // Four accented letters, at 86h, 8Dh, 8Fh and 95h, are compared with the second font and the
    // others with the first.
    const Case cases[] = {
        {0x41, U'A', full_greek}, {0x67, U'g', full_greek}, {0x01, U'☺', full_greek}, {0x03, U'♥', full_greek},
        {0x1E, U'▲', full_greek}, {0x7F, U'⌂', full_greek}, {0x80, U'Ç', full_greek}, {0xB3, U'│', full_greek},
        {0xC9, U'╔', full_greek}, {0xDB, U'█', full_greek}, {0xE1, U'ß', full_greek}, {0xE3, U'π', full_greek},
        {0xFB, U'√', full_greek}, {0x86, U'å', uni2},       {0x8D, U'ì', uni2},       {0x8F, U'Å', uni2},
        {0x95, U'ò', uni2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << std::hex << c.code);
        const std::vector<std::uint8_t> expected = console_font_glyph(c.font, c.character);
        // This stops a missing console font or character from showing up as a wrong glyph in the
        // built file.
        ASSERT_EQ(expected.size(), 16u) << "the console font lacks the character";
        EXPECT_EQ(built_glyph(file, c.code), expected);
    }
}

TEST_F(EnglishFontFile, OnlyCodes00h20hAndFFhAreBlank) {
    ASSERT_EQ(file.size(), 4096u);
    for (int code = 0; code < 256; ++code) {
        const std::vector<std::uint8_t> glyph = built_glyph(file, code);
        const bool blank = std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row == 0; });
        // The comparison works both ways: these three codes must be blank, and no other code may
        // be.
        EXPECT_EQ(blank, code == 0x00 || code == 0x20 || code == 0xFF) << "code " << std::hex << code;
    }
}

// 10h and 11h come from neither font; a swap would show as pointers facing inwards.
TEST_F(EnglishFontFile, PointersAt10hAnd11hFaceRightAndLeft) {
    ASSERT_EQ(file.size(), 4096u);
    // Counts the rows that have a pixel in one column; 80h is the leftmost column and 02h the
    // second from the right.
    auto column_count = [&](int code, std::uint8_t column_bit) {
        const std::vector<std::uint8_t> glyph = built_glyph(file, code);
        return std::count_if(glyph.begin(), glyph.end(), [&](std::uint8_t row) { return row & column_bit; });
    };
    // A pointer is broad at its base and narrow at its tip, so one that faces right fills more
    // rows at the left edge. The next check is its mirror image.
    EXPECT_GT(column_count(0x10, 0x80), column_count(0x10, 0x02));
    EXPECT_GT(column_count(0x11, 0x02), column_count(0x11, 0x80));
}

TEST_F(EnglishFontFile, MakingItAgainGivesTheSameBytes) {
    const std::filesystem::path dir = std::filesystem::path(VGA400_BINARY_DIR) / "tests/latin_font/remade";
    std::filesystem::create_directories(dir);
    for (const char* name : {"first.fnt", "second.fnt"})
        ASSERT_EQ(vga400::test::run_to_end({MKLATIN_PATH, (dir / name).string()}, {}, vga400::test::kProgramTimeLimit),
                  0);
    const Bytes first = vga400::test::read_file_bytes((dir / "first.fnt").string());
    const Bytes second = vga400::test::read_file_bytes((dir / "second.fnt").string());
    // Both files are in memory by now, so the folder can go before the comparisons, whatever they
    // find.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(first, second);
    // Two equal runs could still differ from the font in the data folder, which the other tests
    // look at.
    EXPECT_EQ(first, file);
}

}  // namespace
