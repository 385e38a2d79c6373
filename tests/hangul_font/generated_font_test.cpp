// The built hangul.fnt, read the way the library reads it and composed the
// way the text output composes a syllable, against the source font's own
// drawing of every syllable. Nothing of the font tool is used here.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "johab_syllable.h"

namespace {

constexpr int syllables = 11172;
constexpr std::size_t first_offset = 0;
constexpr std::size_t mid_offset = 5120;
constexpr std::size_t endtable_offset = 7936;

using Bitmap = std::array<std::uint8_t, 32>;

std::vector<std::uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Unicode syllable number n (from U+AC00) to its 32 bytes in the source font.
std::vector<Bitmap> source_syllables() {
    std::vector<Bitmap> bitmaps(syllables);
    std::vector<bool> seen(syllables);
    std::ifstream in(VGA400_UNIFONT_HEX);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 5 + 64 || line[4] != ':') continue;
        const long code = std::stol(line.substr(0, 4), nullptr, 16);
        if (code < 0xAC00 || code >= 0xAC00 + syllables) continue;
        Bitmap& bitmap = bitmaps[code - 0xAC00];
        for (int i = 0; i < 32; ++i)
            bitmap[i] = static_cast<std::uint8_t>(std::stoi(line.substr(5 + 2 * i, 2), nullptr, 16));
        seen[code - 0xAC00] = true;
    }
    for (int n = 0; n < syllables; ++n)
        if (!seen[n]) ADD_FAILURE() << "source font lacks syllable " << n;
    return bitmaps;
}

class GeneratedFont : public testing::Test {
protected:
    static void SetUpTestSuite() {
        font_ = new std::vector<std::uint8_t>(file_bytes(VGA400_DATA_DIR "/hangul.fnt"));
        source_ = new std::vector<Bitmap>(source_syllables());
    }
    static void TearDownTestSuite() {
        delete font_;
        delete source_;
    }

    // Syllable L, V, T as the text output draws it: Johab code, fields,
    // glyph indexes and sets, then first OR mid OR endtable.
    static Bitmap compose(int L, int V, int T) {
        const auto s = johab::select(johab::fields_of(johab::code_of(L, V, T)));
        Bitmap glyph{};
        const auto add = [&](std::size_t offset) {
            for (int i = 0; i < 32; ++i) glyph[i] |= (*font_)[offset + i];
        };
        if (s.h1 != 0) add(first_offset + 640 * s.t1 + 32 * s.h1);
        if (s.h2 != 0) add(mid_offset + 704 * s.t2 + 32 * s.h2);
        if (s.h3 != 0) add(endtable_offset + 896 * s.t3 + 32 * s.h3);
        return glyph;
    }

    static int wrong_pixels(int L, int V, int T) {
        const Bitmap composed = compose(L, V, T);
        const Bitmap& wanted = (*source_)[(L * 21 + V) * 28 + T];
        int wrong = 0;
        for (int i = 0; i < 32; ++i) wrong += std::popcount(static_cast<std::uint8_t>(composed[i] ^ wanted[i]));
        return wrong;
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
    EXPECT_LE(total / double(syllables), 3.5);
    EXPECT_GE(100.0 * exact / syllables, 65.0);
    EXPECT_GE(100.0 * within4 / syllables, 83.0);
    // Without a final every part has a set of its own shape: all 399 fit.
    EXPECT_GE(exact_without_final, 395);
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

TEST(GeneratedFontLicense, AttributesTheSourceAndCarriesItsCopyright) {
    const auto license = file_bytes(VGA400_DATA_DIR "/hangul.fnt.LICENSE.txt");
    const auto copyright = file_bytes(VGA400_UNIFONT_COPYRIGHT);
    const std::string text(license.begin(), license.end());
    EXPECT_NE(text.find("Unifont"), std::string::npos);
    EXPECT_NE(text.find("GPL-2+"), std::string::npos);
    EXPECT_NE(text.find(std::string(copyright.begin(), copyright.end())), std::string::npos);
}

}  // namespace
