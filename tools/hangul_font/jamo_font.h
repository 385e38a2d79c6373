#pragma once

// The three jamo glyph tables of the Hangul font and the composition of a
// syllable from them: initial OR medial OR final, each from its set.

#include <array>

#include "glyph.h"
#include "syllable.h"

namespace hangul_font {

struct JamoFont {
    std::array<std::array<Glyph, initial_glyphs>, initial_sets> first{};
    std::array<std::array<Glyph, medial_glyphs>, medial_sets> mid{};
    std::array<std::array<Glyph, final_glyphs>, final_sets> endtable{};
};

enum class Part { initial, medial, final_ };
inline constexpr Part all_parts[] = {Part::initial, Part::medial, Part::final_};

// Whether the syllable has the part (every syllable has an initial and a vowel).
bool has_part(const SyllableParts& parts, Part part);

// The glyph that the syllable takes for the part, from the part's set.
const Glyph& part_glyph(const JamoFont& font, const SyllableParts& parts, Part part);

// The syllable's glyph as the text output composes it; absent parts add nothing.
Glyph compose(const JamoFont& font, const SyllableParts& parts);

// The same without one of the parts: what the other two already cover.
Glyph compose_without(const JamoFont& font, const SyllableParts& parts, Part left_out);

}  // namespace hangul_font
