#pragma once

// Chooses the glyphs of the font from the drawings of their jamo. Glyph by
// glyph, the others staying as they are, a change is kept when it lowers the
// cost of the glyph's syllables, where a syllable that does not read as
// itself costs much more than a wrong pixel and the frequent syllables count
// more. The candidates are whole drawings only: the drawings of the jamo cut
// from its own syllables, those from the syllables of its other sets, and
// the most frequent of its own moved by a row or a column. So every glyph is
// one drawing of its own jamo, never a mix of pixels.
// A glyph that touches (or runs into) another part of a syllable where the
// source's drawing keeps the two apart costs as much as an illegible syllable:
// the parts must fit.

#include <array>
#include <vector>

#include "jamo_font.h"
#include "legibility.h"
#include "part_drawings.h"

namespace hangul_font {

struct SyllableCosts {
    std::vector<int> weight;  // of each syllable, 1 or more
    int illegible;            // what a syllable that reads as another costs, in wrong pixels
    int crowded;              // what a part that touches another costs where the source keeps them apart
};

// The font whose every glyph is its syllables' most frequent drawing of it.
JamoFont most_frequent_drawings(const PartDrawings& drawings);

class DrawingSearch {
public:
    DrawingSearch(const PartDrawings& drawings, const SyllableBitmaps& targets, const Legibility& legibility,
                  const SyllableCosts& costs);

    // Tries the candidates of every glyph in turn, for at most `rounds`
    // rounds or until a round changes nothing; returns whether any change was kept.
    bool choose_whole_drawings(JamoFont& font, int rounds) const;

private:
    long cost(int slot, const Glyph& glyph, const std::vector<Glyph>& covers, long limit) const;
    std::vector<Glyph> covers(const JamoFont& font, int slot) const;

    const SyllableBitmaps& targets_;
    const Legibility& legibility_;
    const SyllableCosts& costs_;
    std::vector<std::vector<int>> users_;         // the syllables of each slot
    std::vector<std::vector<Glyph>> candidates_;  // whole drawings of each slot
    // Whether the source's drawing of syllable n lets the part touch the others.
    std::vector<std::array<bool, 3>> touching_in_source_;
};

}  // namespace hangul_font
