// The built hangul.fnt against the source font's own drawing of every
// syllable, composed with this folder's own code (source_and_font.h).

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "source_and_font.h"
#include "tests/support/files.h"

namespace {

using namespace font_check;

class GeneratedFont : public testing::Test {
protected:
    static void SetUpTestSuite() {
        font_ = new std::vector<std::uint8_t>(vga400::test::read_file_bytes(VGA400_DATA_DIR "/hangul.fnt"));
        source_ = new std::vector<Bitmap>(source_syllables(VGA400_UNIFONT_HEX));
    }
    static void TearDownTestSuite() {
        delete font_;
        delete source_;
    }

    static int wrong_pixels(int L, int V, int T) {
        return distance(compose(*font_, L, V, T), (*source_)[(L * 21 + V) * 28 + T]);
    }

    static inline std::vector<std::uint8_t>* font_ = nullptr;
    static inline std::vector<Bitmap>* source_ = nullptr;
};

TEST_F(GeneratedFont, HasExactlyTheThreeTables) { EXPECT_EQ(font_->size(), 11520u); }

TEST_F(GeneratedFont, AbsentPartGlyphsAreEmpty) {
    ASSERT_EQ(font_->size(), 11520u);
    std::vector<std::size_t> glyph_zero;
    for (int s = 0; s < 8; ++s) glyph_zero.push_back(first_offset + 640 * s);
    for (int s = 0; s < 4; ++s) {
        glyph_zero.push_back(mid_offset + 704 * s);
        glyph_zero.push_back(endtable_offset + 896 * s);
    }
    for (const std::size_t offset : glyph_zero)
        for (int i = 0; i < 32; ++i) ASSERT_EQ((*font_)[offset + i], 0) << "glyph 0 at offset " << offset;
}

// The font gives up some closeness for jamo that are whole and parts that
// fit, where the sets cannot follow the source (see tools/hangul_font/generate.h).
TEST_F(GeneratedFont, ComposedSyllablesComeCloseToTheSource) {
    ASSERT_EQ(font_->size(), 11520u);
    long total = 0;
    int exact = 0;
    int within4 = 0;
    int exact_without_final = 0;
    for (int L = 0; L < 19; ++L)
        for (int V = 0; V < 21; ++V)
            for (int T = 0; T < 28; ++T) {
                const int wrong = wrong_pixels(L, V, T);
                total += wrong;
                exact += wrong == 0;
                within4 += wrong <= 4;
                exact_without_final += T == 0 && wrong == 0;
            }
    EXPECT_LE(total / double(syllables), 4.5);
    EXPECT_GE(100.0 * exact / syllables, 75.0);
    EXPECT_GE(100.0 * within4 / syllables, 78.0);
    // Without a final every part has a set of its own shape: all 399 fit.
    EXPECT_GE(exact_without_final, 395);
}

// Of the everyday syllables hardly any reads as another one: the source's
// drawing of each is nearer to it than any other syllable's, but for those
// whose source drawing the sets cannot follow.
TEST_F(GeneratedFont, EverydaySyllablesReadAsThemselves) {
    ASSERT_EQ(font_->size(), 11520u);
    const std::vector<int> everyday = ks_x_1001_syllables();
    ASSERT_EQ(everyday.size(), 2350u);
    int misread = 0;
    for (const int n : everyday) misread += !reads_as(compose(*font_, n), n, *source_);
    EXPECT_LE(misread, 214);
}

// Spot checks that a mix-up of sets or glyph order would break: each of the
// six syllables comes out exactly.
TEST_F(GeneratedFont, EverydaySyllablesComeOutExactly) {
    ASSERT_EQ(font_->size(), 11520u);
    struct Syllable {
        const char* name;
        int L, V, T;
    };
    for (const Syllable s : {Syllable{"i", 11, 20, 0}, Syllable{"neun", 2, 18, 4}, Syllable{"ba", 7, 0, 0},
                             Syllable{"bo", 7, 8, 0}, Syllable{"gak", 0, 0, 1}, Syllable{"ki", 15, 20, 0}})
        EXPECT_EQ(wrong_pixels(s.L, s.V, s.T), 0) << s.name;
}

std::string picture(const Bitmap& glyph) {
    std::string rows;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column)
            rows += (glyph[2 * row + column / 8] >> (7 - column % 8)) & 1 ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

// Syllables that the per-pixel font of old got wrong, as they must look: the
// ㅇ clear of the ㅝ, the ㅜ with its stem below a one-row bar, the ㅗ with its
// stem above, every part apart from the others.
TEST_F(GeneratedFont, SyllablesThatWentWrongBeforeLookRight) {
    ASSERT_EQ(font_->size(), 11520u);
    struct Pinned {
        const char* name;
        int L, V, T;
        const char* rows;
    };
    const Pinned pinned[] = {
        {"won", 11, 14, 4,
         "...#####....#...\n..#.....#...#...\n..#.....#...#...\n..#.....#...#...\n...#####....#...\n"
         "............#...\n.##########.#...\n......#..####...\n......#.....#...\n................\n"
         "................\n...#............\n...#............\n...#............\n...##########...\n"
         "................\n"},
        {"wol", 11, 14, 8,
         "...#####....#...\n..#.....#...#...\n..#.....#...#...\n..#.....#...#...\n...#####....#...\n"
         "............#...\n.##########.#...\n......#..####...\n......#.....#...\n................\n"
         ".....########...\n............#...\n.....########...\n.....#..........\n.....########...\n"
         "................\n"},
        {"nun", 2, 13, 4,
         "................\n................\n...#............\n...#............\n...#............\n"
         "...#########....\n................\n.#############..\n.......#........\n.......#........\n"
         "................\n...#............\n...#............\n...#............\n...#########....\n"
         "................\n"},
        {"non", 2, 8, 4,
         "................\n................\n...#............\n...#............\n...#............\n"
         "...#########....\n.......#........\n.......#........\n.#############..\n................\n"
         "................\n...#............\n...#............\n...#............\n...#########....\n"
         "................\n"},
        {"gun", 0, 13, 4,
         "................\n................\n...#########....\n...........#....\n...........#....\n"
         "...........#....\n................\n.#############..\n.......#........\n.......#........\n"
         "................\n...#............\n...#............\n...#............\n...#########....\n"
         "................\n"},
        {"gon", 0, 8, 4,
         "................\n................\n...#########....\n...........#....\n...........#....\n"
         "...........#....\n.......#........\n.......#........\n.#############..\n................\n"
         "................\n...#............\n...#............\n...#............\n...#########....\n"
         "................\n"},
    };
    for (const Pinned& p : pinned) EXPECT_EQ(picture(compose(*font_, p.L, p.V, p.T)), p.rows) << p.name;
}

TEST(GeneratedFontLicense, CarriesTheNoticeTheCopyrightAndTheGplText) {
    const auto license = vga400::test::read_file_bytes(VGA400_DATA_DIR "/hangul.fnt.LICENSE.txt");
    const auto copyright = vga400::test::read_file_bytes(VGA400_UNIFONT_COPYRIGHT);
    const auto gpl = vga400::test::read_file_bytes(VGA400_GPL2_TEXT);
    const std::string text(license.begin(), license.end());
    for (const char* words : {"modified work", "GNU Unifont", "GPL-2+", "tools/hangul_font", "unifont package"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
    EXPECT_NE(text.find(std::string(copyright.begin(), copyright.end())), std::string::npos);
    ASSERT_GT(gpl.size(), 10000u);
    EXPECT_NE(text.find(std::string(gpl.begin(), gpl.end())), std::string::npos);
    // The note is dated: "on YYYY-MM-DD the build ... made this file".
    const auto on = text.find("Changes: on ");
    ASSERT_NE(on, std::string::npos);
    const std::string date = text.substr(on + 12, 10);
    EXPECT_TRUE(date.size() == 10 && date[4] == '-' && date[7] == '-' && std::isdigit(date[0])) << date;
}

}  // namespace
