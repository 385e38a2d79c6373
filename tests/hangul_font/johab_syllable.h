#pragma once

// Johab codes of the Unicode syllables and their decoding the way the text
// output reads a two-byte code; kept apart from the font tool on purpose.

#include <cstdint>

#include "graphics/hangul_tables.h"

namespace johab {

struct Fields {
    int cho;
    int jung;
    int jong;
};

struct Selection {
    int h1, h2, h3;  // glyph indexes
    int t1, t2, t3;  // sets
};

// Johab code of the syllable with Unicode indexes L (0..18), V (0..20), T (0..27).
constexpr std::uint16_t code_of(int L, int V, int T) {
    constexpr int vowel_fields[21] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
    const int cho = L + 2;
    const int jung = vowel_fields[V];
    const int jong = T == 0 ? 1 : T < 17 ? T + 1 : T + 2;
    return static_cast<std::uint16_t>(0x8000 | cho << 10 | jung << 5 | jong);
}

// The three fields of a two-byte code, from its first and second byte.
constexpr Fields fields_of(std::uint16_t code) {
    const int first = code >> 8;
    const int second = code & 0xFF;
    return {(first & 0x7C) >> 2, ((first & 0x03) << 3) + (second >> 5), second & 0x1F};
}

constexpr Selection select(const Fields& f) {
    const int h1 = hantable[0][f.cho];
    const int h2 = hantable[1][f.jung];
    const int h3 = hantable[2][f.jong];
    return {h1, h2, h3, initial_set(h2, h3), medial_set(h1, h3), final_set(h2)};
}

}  // namespace johab
