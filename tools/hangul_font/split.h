#pragma once

// A first guess of the jamo glyphs, from comparing each syllable with its
// siblings: what nearly all finals after the same initial and vowel share
// is not the final's; what nearly all initials before the same vowel share
// is the vowel's; the rest of the upper part is the initial's.

#include "jamo_font.h"
#include "unifont_hex.h"

namespace hangul_font {

JamoFont split_from_siblings(const SyllableBitmaps& targets);

}  // namespace hangul_font
