#pragma once

// Composition ORs glyphs pixel by pixel, so each of the 256 pixel positions
// is a problem of its own: one bit in each of the 360 glyphs, chosen so that
// the syllables come out right at that position. Choosing each bit by the
// majority of the syllables it decides ends in a local minimum; a pixel that
// a shared glyph (a vowel) holds for most of its syllables may be better held
// by the few glyphs (finals) that need it, and so on. The search tries every
// single-bit change, lets all other bits follow by majority, and keeps the
// change when the weighted wrong pixels fall.

#include <vector>

#include "jamo_font.h"
#include "slots.h"
#include "unifont_hex.h"

namespace hangul_font {

// `weights[n]` is how much a wrong pixel of syllable n counts (1 or more).
void search_pixel(JamoFont& font, const SyllableBitmaps& targets, const std::vector<int>& weights,
                  const SlotUsage& usage, int row, int column);

void search_all_pixels(JamoFont& font, const SyllableBitmaps& targets, const std::vector<int>& weights);

}  // namespace hangul_font
