#include "generate.h"

#include <numeric>

#include "majority.h"
#include "measure.h"
#include "pixel_search.h"
#include "split.h"

namespace hangul_font {

namespace {

constexpr int max_rounds = 20;
// A syllable with at most this many wrong pixels after step 2 is near enough
// to count fully in step 3; the others count `far_weight` of `near_weight`.
constexpr int near_enough = 6;
constexpr int near_weight = 5;
constexpr int far_weight = 1;

long total_wrong_pixels(const JamoFont& font, const SyllableBitmaps& targets) {
    const auto wrong = wrong_pixels_per_syllable(font, targets);
    return std::accumulate(wrong.begin(), wrong.end(), 0L);
}

void choose_tables_in_turn(JamoFont& font, const SyllableBitmaps& targets) {
    long wrong = total_wrong_pixels(font, targets);
    for (int round = 0; round < max_rounds; ++round) {
        for (const Part part : all_parts) choose_by_majority(font, part, targets);
        const long now = total_wrong_pixels(font, targets);
        if (now >= wrong) break;
        wrong = now;
    }
}

std::vector<int> weights_by_reach(const JamoFont& font, const SyllableBitmaps& targets) {
    std::vector<int> weights;
    for (const int wrong : wrong_pixels_per_syllable(font, targets))
        weights.push_back(wrong <= near_enough ? near_weight : far_weight);
    return weights;
}

}  // namespace

JamoFont make_jamo_font(const SyllableBitmaps& targets) {
    JamoFont font = split_from_siblings(targets);
    choose_tables_in_turn(font, targets);
    search_all_pixels(font, targets, weights_by_reach(font, targets));
    return font;
}

}  // namespace hangul_font
