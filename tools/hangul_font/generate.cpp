#include "generate.h"

#include "drawing_search.h"
#include "part_drawings.h"

namespace hangul_font {

namespace {

// How much a syllable counts, and what its faults cost, in wrong pixels.
// Parts that run into each other spoil a syllable as much as a misreading.
constexpr int frequent_weight = 8;
constexpr int rare_weight = 1;
constexpr int illegible_cost = 32;
constexpr int crowded_cost = 32;
constexpr int max_rounds = 6;

}  // namespace

JamoFont make_jamo_font(const SyllableBitmaps& targets, const Legibility& legibility,
                        const std::vector<bool>& frequent) {
    const PartDrawings drawings = cut_into_parts(targets);
    JamoFont font = most_frequent_drawings(drawings);
    SyllableCosts costs{std::vector<int>(syllable_count, rare_weight), illegible_cost, crowded_cost};
    for (int n = 0; n < syllable_count && n < static_cast<int>(frequent.size()); ++n)
        if (frequent[n]) costs.weight[n] = frequent_weight;
    const DrawingSearch search(drawings, targets, legibility, costs);
    search.choose_whole_drawings(font, max_rounds);
    return font;
}

}  // namespace hangul_font
