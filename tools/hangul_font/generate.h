#pragma once

// Makes the jamo glyphs whose composition comes closest to the source font's
// syllables:
//  1. a first split of every syllable into its parts, from its siblings;
//  2. rounds that choose each table anew, pixel by pixel, for the other two,
//     until the wrong pixels stop falling;
//  3. a search at each pixel position that also tries single-bit changes.
// Some syllables cannot come out right with the font's sets (ㅘ and ㅝ with a
// final share an initial set); step 3 counts their wrong pixels less, so that
// it does not spread their errors over syllables that can be drawn exactly.

#include "jamo_font.h"
#include "unifont_hex.h"

namespace hangul_font {

JamoFont make_jamo_font(const SyllableBitmaps& targets);

}  // namespace hangul_font
