#pragma once

// The 11172 precomposed syllables U+AC00..U+D7A3 and the glyphs that the
// text output composes each of them from.

#include "graphics/hangul_tables.h"

namespace hangul_font {

inline constexpr char32_t first_syllable = 0xAC00;
inline constexpr int initial_count = 19;  // ㄱ..ㅎ
inline constexpr int medial_count = 21;   // ㅏ..ㅣ
inline constexpr int final_count = 28;    // none, then ㄱ..ㅎ
inline constexpr int syllable_count = initial_count * medial_count * final_count;

inline constexpr int initial_sets = 8;
inline constexpr int medial_sets = 4;
inline constexpr int final_sets = 4;
inline constexpr int initial_glyphs = 20;
inline constexpr int medial_glyphs = 22;
inline constexpr int final_glyphs = 28;

// Glyph indexes (0 = absent) and the set of each part.
struct SyllableParts {
    int initial;
    int medial;
    int final_;
    int initial_set;
    int medial_set;
    int final_set;
};

// Parts of syllable number n = (L * 21 + V) * 28 + T, counted from U+AC00.
// Unicode's orders of L, V and T are the glyph orders of the font, so the
// glyph indexes are L + 1, V + 1 and T.
constexpr SyllableParts syllable_parts(int n) {
    const int initial = n / (medial_count * final_count) + 1;
    const int medial = n / final_count % medial_count + 1;
    const int final_ = n % final_count;
    return {initial, medial, final_, initial_set(medial, final_), medial_set(initial, final_), final_set(medial)};
}

}  // namespace hangul_font
