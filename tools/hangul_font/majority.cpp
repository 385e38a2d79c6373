/*
 * Redraws the glyphs of one part by a vote on each pixel. Every syllable that has the part votes
 * in the slot it uses, and the winning glyphs are then written to the font. The overload that
 * takes targets first composes what the other two parts cover in the current font, then passes
 * that on.
 */
#include "majority.h"

#include <array>

#include "slots.h"

namespace hangul_font {

namespace {

struct PixelVotes {
    std::array<int, glyph_pixels> set{};
    std::array<int, glyph_pixels> clear{};

    void add(const Glyph& wanted, const Glyph& covered) {
        for (int row = 0; row < glyph_rows; ++row)
            for (int column = 0; column < glyph_columns; ++column) {
                // A covered pixel shows in the composed syllable whatever this glyph does, so the
                // syllable casts no vote on it.
                if (pixel(covered, row, column)) continue;
                const int at = row * glyph_columns + column;
                if (pixel(wanted, row, column))
                    ++set[at];
                else
                    ++clear[at];
            }
    }

    Glyph winner() const {
        Glyph glyph{};
        for (int row = 0; row < glyph_rows; ++row)
            for (int column = 0; column < glyph_columns; ++column) {
                const int at = row * glyph_columns + column;
                // A tie leaves the pixel clear, as does a pixel without votes, where both counts
                // are 0.
                if (set[at] > clear[at]) glyph[row] |= static_cast<std::uint16_t>(1u << (glyph_columns - 1 - column));
            }
        return glyph;
    }
};

}  // namespace

void choose_by_majority(JamoFont& font, Part part, const std::vector<Glyph>& wanted,
                        const std::vector<Glyph>& covered) {
    std::vector<PixelVotes> votes(slot_count);
    std::vector<bool> used(slot_count, false);
    for (int n = 0; n < syllable_count; ++n) {
        const auto parts = syllable_parts(n);
        if (!has_part(parts, part)) continue;
        const int slot = slot_of(parts, part);
        votes[slot].add(wanted[n], covered[n]);
        used[slot] = true;
    }
    for (int slot = 0; slot < slot_count; ++slot)
        if (used[slot]) slot_glyph(font, slot) = votes[slot].winner();
}

void choose_by_majority(JamoFont& font, Part part, const SyllableBitmaps& targets) {
    std::vector<Glyph> covered(syllable_count);
    for (int n = 0; n < syllable_count; ++n) covered[n] = compose_without(font, syllable_parts(n), part);
    choose_by_majority(font, part, targets, covered);
}

}  // namespace hangul_font
