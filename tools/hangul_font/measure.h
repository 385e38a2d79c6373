#pragma once

// How well the composed syllables match the source font's own drawings.

#include <vector>

#include "jamo_font.h"
#include "legibility.h"
#include "unifont_hex.h"

namespace hangul_font {

struct Measurement {
    int frequent_read_as_another;  // of the syllables marked frequent
    int read_as_another;           // of all syllables
    double mean_wrong_pixels;      // per syllable
    double exact_percent;          // syllables without a wrong pixel
    double within4_percent;        // syllables with at most 4 wrong pixels
};

Measurement measure(const JamoFont& font, const SyllableBitmaps& targets, const Legibility& legibility,
                    const std::vector<bool>& frequent);

}  // namespace hangul_font
