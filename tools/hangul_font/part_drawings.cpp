#include "part_drawings.h"

#include "common_pixels.h"
#include "slots.h"

namespace hangul_font {

namespace {

// Share of siblings (in percent) that must set a pixel for it to count as theirs in common.
constexpr int shared_by_nearly_all = 90;
constexpr int shared_by_most = 50;

int syllable_number(int initial, int medial, int final_) {
    return ((initial - 1) * medial_count + medial - 1) * final_count + final_;
}

Glyph without(const Glyph& glyph, const Glyph& taken) {
    Glyph rest{};
    for (int row = 0; row < glyph_rows; ++row) rest[row] = static_cast<std::uint16_t>(glyph[row] & ~taken[row]);
    return rest;
}

Glyph within(const Glyph& glyph, const Glyph& mask) {
    Glyph kept{};
    for (int row = 0; row < glyph_rows; ++row) kept[row] = static_cast<std::uint16_t>(glyph[row] & mask[row]);
    return kept;
}

// The pixels that at least `percent` of the listed syllables' glyphs set.
Glyph common_of(const std::vector<int>& syllables, const std::vector<Glyph>& glyphs, int percent) {
    std::vector<Glyph> chosen;
    for (const int n : syllables) chosen.push_back(glyphs[n]);
    return common_pixels(chosen, percent);
}

}  // namespace

PartDrawings cut_into_parts(const SyllableBitmaps& targets) {
    PartDrawings drawings(syllable_count);
    const SlotUsage usage = slot_usage();

    // Upper parts, and what is left below them of each syllable with a final.
    std::vector<Glyph> upper = targets;
    std::vector<Glyph> left(syllable_count);
    for (int initial = 1; initial <= initial_count; ++initial)
        for (int medial = 1; medial <= medial_count; ++medial) {
            std::vector<Glyph> siblings;
            for (int final_ = 1; final_ < final_count; ++final_)
                siblings.push_back(targets[syllable_number(initial, medial, final_)]);
            const Glyph shared = common_pixels(siblings, shared_by_nearly_all);
            for (int final_ = 1; final_ < final_count; ++final_) {
                const int n = syllable_number(initial, medial, final_);
                upper[n] = within(targets[n], shared);
                left[n] = without(targets[n], shared);
            }
        }

    // The final is what most of the syllables of its glyph leave in the same
    // place; what a few leave elsewhere is their upper part, drawn lower or
    // wider before that final, and goes to the vowel.
    std::vector<Glyph> moved(syllable_count);
    for (int slot = initial_slots + medial_slots; slot < slot_count; ++slot) {
        const auto& users = usage.syllables_of_slot[slot];
        if (users.empty()) continue;
        std::vector<Glyph> lefts;
        for (const int n : users) lefts.push_back(left[n]);
        const Glyph final_place = common_pixels(lefts, shared_by_most);
        for (const int n : users) {
            drawings[n][2] = within(left[n], final_place);
            moved[n] = without(left[n], final_place);
        }
    }

    // The vowel is what nearly all upper parts of its glyph share. Only ㄱ
    // and ㅋ take the vowel sets 0 and 2, and they also share the strokes of
    // ㄱ: there the vowel keeps only what lies at or next to the same vowel
    // after the other initials (sets 1 and 3).
    std::vector<Glyph> vowel_of_slot(slot_count);
    for (int slot = initial_slots; slot < initial_slots + medial_slots; ++slot)
        vowel_of_slot[slot] = common_of(usage.syllables_of_slot[slot], upper, shared_by_nearly_all);
    for (int set = 0; set < medial_sets; set += 2)
        for (int medial = 1; medial <= medial_count; ++medial) {
            Glyph& vowel = vowel_of_slot[initial_slots + set * medial_glyphs + medial];
            vowel = within(vowel, grown(vowel_of_slot[initial_slots + (set + 1) * medial_glyphs + medial]));
        }
    for (int slot = initial_slots; slot < initial_slots + medial_slots; ++slot)
        for (const int n : usage.syllables_of_slot[slot]) {
            drawings[n][1] = within(upper[n], vowel_of_slot[slot]) | moved[n];
            drawings[n][0] = without(upper[n], vowel_of_slot[slot]);
        }
    return drawings;
}

}  // namespace hangul_font
