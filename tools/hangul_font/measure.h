#pragma once

// How close the composed syllables come to the source font's own drawings.

#include "jamo_font.h"
#include "unifont_hex.h"

namespace hangul_font {

struct Measurement {
    double mean_wrong_pixels;  // per syllable
    double exact_percent;      // syllables without a wrong pixel
    double within4_percent;    // syllables with at most 4 wrong pixels
};

// Wrong pixels of every syllable, composed from `font`, against `targets`.
std::vector<int> wrong_pixels_per_syllable(const JamoFont& font, const SyllableBitmaps& targets);

Measurement measure(const JamoFont& font, const SyllableBitmaps& targets);

}  // namespace hangul_font
