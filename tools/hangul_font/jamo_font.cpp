/*
 * Builds a syllable's bitmap by OR-ing the glyphs of the parts it has, each looked up by its set
 * and index. The composing functions ask has_part first, because index 0 marks an absent part yet
 * still names a glyph in the table.
 */
#include "jamo_font.h"

namespace hangul_font {

bool has_part(const SyllableParts& parts, Part part) {
    switch (part) {
        case Part::initial: return parts.initial != 0;
        case Part::medial: return parts.medial != 0;
        case Part::final_: return parts.final_ != 0;
    }
    return false;
}

const Glyph& part_glyph(const JamoFont& font, const SyllableParts& parts, Part part) {
    switch (part) {
        case Part::initial: return font.first[parts.initial_set][parts.initial];
        case Part::medial: return font.mid[parts.medial_set][parts.medial];
        // The final's lookup stands after the switch, so every path through the function returns a
        // reference.
        case Part::final_: break;
    }
    return font.endtable[parts.final_set][parts.final_];
}

Glyph compose_without(const JamoFont& font, const SyllableParts& parts, Part left_out) {
    Glyph glyph{};
    for (const Part part : all_parts)
        if (part != left_out && has_part(parts, part)) glyph = glyph | part_glyph(font, parts, part);
    return glyph;
}

Glyph compose(const JamoFont& font, const SyllableParts& parts) {
    Glyph glyph{};
    for (const Part part : all_parts)
        if (has_part(parts, part)) glyph = glyph | part_glyph(font, parts, part);
    return glyph;
}

}  // namespace hangul_font
