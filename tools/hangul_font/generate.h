#pragma once

// Makes the jamo glyphs from the source font's syllables so that every glyph
// is the drawing of its own jamo and the composed syllables read as themselves:
//  1. every syllable is cut into the drawings of its parts (part_drawings.h);
//  2. every glyph starts as the most frequent drawing of its jamo in its syllables;
//  3. glyph by glyph, whole drawings are tried in its place (drawing_search.h),
//     a syllable that reads as another, or whose parts run into each other,
//     costing many wrong pixels, a frequent syllable (one of KS X 1001) more
//     than a rare one.
// The sets cannot give every syllable the source's own drawing: ㅘ-like and
// ㅝ-like vowels with a final share one initial set, though the source sets
// the initial of the second a row higher, and after ㅜ-like vowels the source
// draws the vowel lower before the final ㄴ only. There the parts are made
// to fit, at the price of some wrong pixels.

#include <vector>

#include "jamo_font.h"
#include "legibility.h"
#include "unifont_hex.h"

namespace hangul_font {

// `frequent[n]` marks the syllables that count more (none when empty).
JamoFont make_jamo_font(const SyllableBitmaps& targets, const Legibility& legibility,
                        const std::vector<bool>& frequent);

}  // namespace hangul_font
