#pragma once

// Each syllable of the source font cut into the drawings of its three parts,
// by comparing it with its siblings:
//  - what nearly all syllables with the same initial and vowel and some final
//    share is their upper part; the rest of each of them lies below it;
//  - of that rest, what at least half of the syllables of the same final
//    glyph leave in the same place is the final; what a few leave elsewhere
//    is their vowel, drawn lower before that final;
//  - what nearly all upper parts that take the same vowel glyph share is the
//    vowel; the rest of each upper part is its initial.
// A drawing so holds no pixel that the siblings with another jamo in its
// place also hold: a part never takes a piece of its neighbours' strokes.

#include <array>
#include <vector>

#include "jamo_font.h"
#include "unifont_hex.h"

namespace hangul_font {

// drawings[n][part]: syllable n's drawing of the part (empty when absent).
using PartDrawings = std::vector<std::array<Glyph, 3>>;

PartDrawings cut_into_parts(const SyllableBitmaps& targets);

}  // namespace hangul_font
