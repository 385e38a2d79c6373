#pragma once

// Constant tables that turn a Johab syllable into glyph indexes and glyph sets.
//
// Glyph index 0 means the part is absent; index k >= 1 is the k-th jamo of
// its kind in the standard order (initials ㄱ..ㅎ, vowels ㅏ..ㅣ, finals ㄱ..ㅎ).

#include <cstdint>

// Johab field value (0..31) to glyph index: row 0 initial, row 1 medial,
// row 2 final. Field value 1 (2 for the medial) is the fill code.
inline constexpr std::int8_t hantable[3][32] = {
    {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 6, 7, 8, 9, 10, 11, 0, 0, 12, 13, 14, 15, 16, 17, 0, 0, 18, 19, 20, 21, 0, 0},
    {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0, 0},
};

// Initial-consonant set (0..4) of a syllable without a final, by medial glyph index.
inline constexpr std::int8_t cho_tb_no[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 3, 3, 1, 2, 4, 4, 4, 2, 1, 3, 0};

// Initial-consonant set (5..7) of a syllable with a final, by medial glyph index.
inline constexpr std::int8_t cho_tb_yes[22] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7, 7, 7, 6, 6, 7, 7, 7, 6, 6, 7, 5};

// Final-consonant set (0..3), by medial glyph index.
inline constexpr std::int8_t jong_tb[22] = {0, 0, 2, 0, 2, 1, 2, 1, 2, 3, 0, 2, 1, 3, 3, 1, 2, 1, 3, 3, 1, 1};

// Set of the initial consonant, from the medial glyph index h2 and the final
// glyph index h3 (0 when there is no final).
constexpr int initial_set(int h2, int h3) { return h3 != 0 ? cho_tb_yes[h2] : cho_tb_no[h2]; }

// Set of the medial vowel, from the initial glyph index h1 and the final
// glyph index h3: 0 after no initial, ㄱ or ㅋ, else 1; plus 2 with a final.
constexpr int medial_set(int h1, int h3) {
    constexpr int giyeok = 1;
    constexpr int kieuk = 16;
    const bool plain_initial = h1 == 0 || h1 == giyeok || h1 == kieuk;
    return (plain_initial ? 0 : 1) + (h3 != 0 ? 2 : 0);
}

// Set of the final consonant, from the medial glyph index h2.
constexpr int final_set(int h2) { return jong_tb[h2]; }
