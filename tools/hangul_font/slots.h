#pragma once

// Numbers every glyph of the three tables as one slot 0..359 (first, then
// mid, then endtable, in file order), and lists which slots each syllable uses.

#include <vector>

#include "jamo_font.h"

namespace hangul_font {

inline constexpr int initial_slots = initial_sets * initial_glyphs;
inline constexpr int medial_slots = medial_sets * medial_glyphs;
inline constexpr int final_slots = final_sets * final_glyphs;
inline constexpr int slot_count = initial_slots + medial_slots + final_slots;

int slot_of(const SyllableParts& parts, Part part);
Glyph& slot_glyph(JamoFont& font, int slot);

struct SlotUsage {
    // The syllables that use each slot, in syllable order.
    std::vector<std::vector<int>> syllables_of_slot;
};

SlotUsage slot_usage();

}  // namespace hangul_font
