// Every Hangul syllable, from its Unicode decomposition to its Johab code
// and through graphputs: the glyphs it takes are its own initial, vowel and
// final, from the sets that its vowel and initial choose.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "graphics/graphics.h"
#include "tests/support/machine_fixture.h"

namespace vga400 {
namespace {

constexpr int kSyllables = 11172;
constexpr int kVowels = 21;
constexpr int kFinals = 28;

// The vowel of Unicode vowel index V, as a compatibility jamo (ㅏ .. ㅣ).
char32_t vowel_letter(int v) { return static_cast<char32_t>(0x314F + v); }
bool among(int v, std::u32string_view vowels) { return vowels.find(vowel_letter(v)) != std::u32string_view::npos; }

// The glyph sets, by what chooses them.
int initial_set(int v, bool has_final) {
    if (!has_final) {
        if (among(v, U"ㅗㅛㅡ")) return 1;
        if (among(v, U"ㅜㅠ")) return 2;
        if (among(v, U"ㅘㅙㅚㅢ")) return 3;
        if (among(v, U"ㅝㅞㅟ")) return 4;
        return 0;
    }
    if (among(v, U"ㅗㅛㅜㅠㅡ")) return 6;
    if (among(v, U"ㅘㅙㅚㅝㅞㅟㅢ")) return 7;
    return 5;
}
int vowel_set(int l, bool has_final) {
    constexpr int giyeok = 0, kieuk = 15;  // Unicode initial indexes of ㄱ and ㅋ
    return (l == giyeok || l == kieuk ? 0 : 1) + (has_final ? 2 : 0);
}
int final_set(int v) {
    if (among(v, U"ㅏㅑㅘ")) return 0;
    if (among(v, U"ㅓㅕㅚㅝㅟㅢㅣ")) return 1;
    if (among(v, U"ㅐㅒㅔㅖㅙㅞ")) return 2;
    return 3;
}

// The Johab code of a syllable from its Unicode indexes.
std::uint16_t johab_code(int l, int v, int t) {
    constexpr int vowel_fields[kVowels] = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                           18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
    const int cho = l + 2;
    const int jung = vowel_fields[v];
    const int jong = t == 0 ? 1 : t + 1 + (t >= 17 ? 1 : 0);
    return static_cast<std::uint16_t>(0x8000 | cho << 10 | jung << 5 | jong);
}

// Each glyph of the font names itself: the initial's glyph in bytes 0 and 1
// (glyph index, set), the vowel's in bytes 2 and 3, the final's in 4 and 5.
// Glyph index 0, which is never to be read, marks byte 6 instead.
void load_naming_font() {
    std::memset(first, 0, sizeof first);
    std::memset(mid, 0, sizeof mid);
    std::memset(endtable, 0, sizeof endtable);
    auto name = [](std::int8_t* glyph, int at, int set, int index, int marker) {
        if (index == 0) {
            glyph[6] = static_cast<std::int8_t>(marker);
        } else {
            glyph[at] = static_cast<std::int8_t>(index);
            glyph[at + 1] = static_cast<std::int8_t>(set);
        }
    };
    for (int s = 0; s < 8; ++s)
        for (int k = 0; k < 20; ++k) name(first[s][k], 0, s, k, 0x01);
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 22; ++k) name(mid[s][k], 2, s, k, 0x02);
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 28; ++k) name(endtable[s][k], 4, s, k, 0x04);
}

class JohabDecodingTest : public test::MachineTest {};

TEST_F(JohabDecodingTest, EverySyllableTakesItsOwnJamoFromTheRightSets) {
    load_naming_font();
    int wrong = 0;
    for (int s = 0; s < kSyllables && wrong < 10; ++s) {
        const int l = s / (kVowels * kFinals), v = s / kFinals % kVowels, t = s % kFinals;
        const bool has_final = t != 0;
        const std::uint16_t code = johab_code(l, v, t);
        const char text[3] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), '\0'};

        graphputs(0, 1000, 0, 1, text, 0xA000);  // below the page: composed, not drawn

        const std::int8_t want[8] = {static_cast<std::int8_t>(l + 1),
                                     static_cast<std::int8_t>(initial_set(v, has_final)),
                                     static_cast<std::int8_t>(v + 1),
                                     static_cast<std::int8_t>(vowel_set(l, has_final)),
                                     static_cast<std::int8_t>(has_final ? t : 0),
                                     static_cast<std::int8_t>(has_final ? final_set(v) : 0),
                                     0,
                                     0};
        if (std::memcmp(han_mem, want, sizeof want) != 0 || _x != 16) {
            ++wrong;
            ADD_FAILURE() << "U+" << std::hex << 0xAC00 + s << " (Johab " << code << std::dec << "): initial "
                          << int(han_mem[0]) << " set " << int(han_mem[1]) << ", vowel " << int(han_mem[2]) << " set "
                          << int(han_mem[3]) << ", final " << int(han_mem[4]) << " set " << int(han_mem[5])
                          << ", glyph 0 read " << int(han_mem[6]) << "; want " << l + 1 << "/" << int(want[1]) << ", "
                          << v + 1 << "/" << int(want[3]) << ", " << int(want[4]) << "/" << int(want[5]);
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace vga400
