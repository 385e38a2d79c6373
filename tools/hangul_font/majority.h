#pragma once

// The best glyph of each slot of one table when the other two tables stay as
// they are. A pixel that another part already sets in a syllable is set there
// whatever this glyph holds, so only the syllables where it is open have a
// say, and each pixel of the glyph is chosen on its own: set when more of
// those syllables want it set than clear, clear on a tie or when none has a say.

#include <vector>

#include "jamo_font.h"
#include "unifont_hex.h"

namespace hangul_font {

// Sets every glyph of `part`'s table that some syllable uses. `wanted[n]` is
// what syllable n should show and `covered[n]` what its other parts set.
void choose_by_majority(JamoFont& font, Part part, const std::vector<Glyph>& wanted, const std::vector<Glyph>& covered);

// The same with the other parts of `font` as the cover: the exact best
// table for the given other two, so the total wrong pixels never grow.
void choose_by_majority(JamoFont& font, Part part, const SyllableBitmaps& targets);

}  // namespace hangul_font
