/*
 * Converts between the three-table layout and the flat slot numbers. slot_of and slot_glyph must
 * use the same offsets and table order, since slot_usage files syllables under the numbers that
 * slot_glyph later resolves.
 */
#include "slots.h"

namespace hangul_font {

int slot_of(const SyllableParts& parts, Part part) {
    switch (part) {
        case Part::initial: return parts.initial_set * initial_glyphs + parts.initial;
        case Part::medial: return initial_slots + parts.medial_set * medial_glyphs + parts.medial;
        case Part::final_: break;
    }
    return initial_slots + medial_slots + parts.final_set * final_glyphs + parts.final_;
}

// Returns a reference into `font`, so writing through it changes the table. Slot 185 less the 160
// initial slots is 25, which gives mid[1][3].
Glyph& slot_glyph(JamoFont& font, int slot) {
    if (slot < initial_slots) return font.first[slot / initial_glyphs][slot % initial_glyphs];
    slot -= initial_slots;
    if (slot < medial_slots) return font.mid[slot / medial_glyphs][slot % medial_glyphs];
    slot -= medial_slots;
    return font.endtable[slot / final_glyphs][slot % final_glyphs];
}

SlotUsage slot_usage() {
    SlotUsage usage;
    usage.syllables_of_slot.resize(slot_count);
    for (int n = 0; n < syllable_count; ++n) {
        const auto parts = syllable_parts(n);
        for (const Part part : all_parts)
            if (has_part(parts, part)) usage.syllables_of_slot[slot_of(parts, part)].push_back(n);
    }
    return usage;
}

}  // namespace hangul_font
