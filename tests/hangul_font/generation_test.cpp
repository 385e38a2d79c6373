#include <gtest/gtest.h>

#include <random>

#include "generate.h"
#include "majority.h"
#include "measure.h"
#include "pixel_search.h"
#include "slots.h"
#include "split.h"

namespace {

using namespace hangul_font;

// Every glyph that some syllable uses gets random pixels, `percent` of them set.
JamoFont random_font(int percent, unsigned seed) {
    std::mt19937 random(seed);
    JamoFont font;
    const SlotUsage usage = slot_usage();
    for (int slot = 0; slot < slot_count; ++slot) {
        if (usage.syllables_of_slot[slot].empty()) continue;
        Glyph& glyph = slot_glyph(font, slot);
        for (int row = 0; row < glyph_rows; ++row)
            for (int column = 0; column < glyph_columns; ++column)
                if (static_cast<int>(random() % 100) < percent)
                    glyph[row] |= static_cast<std::uint16_t>(1u << (glyph_columns - 1 - column));
    }
    return font;
}

SyllableBitmaps composed_syllables(const JamoFont& font) {
    SyllableBitmaps syllables(syllable_count);
    for (int n = 0; n < syllable_count; ++n) syllables[n] = compose(font, syllable_parts(n));
    return syllables;
}

bool absent_glyphs_empty(const JamoFont& font) {
    for (const auto& set : font.first)
        if (set[0] != Glyph{}) return false;
    for (const auto& set : font.mid)
        if (set[0] != Glyph{}) return false;
    for (const auto& set : font.endtable)
        if (set[0] != Glyph{}) return false;
    return true;
}

// Syllables that some font composes exactly can be composed exactly again:
// the split, the rounds and the search must not lose their way to it.
TEST(Generation, SyllablesComposedFromAFontAreMatchedExactly) {
    const auto targets = composed_syllables(random_font(10, 1));
    const JamoFont font = make_jamo_font(targets);
    const Measurement m = measure(font, targets);
    EXPECT_EQ(m.mean_wrong_pixels, 0.0);
    EXPECT_EQ(m.exact_percent, 100.0);
    EXPECT_TRUE(absent_glyphs_empty(font));
}

long total_wrong(const JamoFont& font, const SyllableBitmaps& targets) {
    long total = 0;
    for (const int wrong : wrong_pixels_per_syllable(font, targets)) total += wrong;
    return total;
}

// Each step takes the best choice among its own options, the current one
// included, so none of them may add wrong pixels, even on syllables that no
// font composes exactly.
TEST(Generation, NoStepAddsWrongPixels) {
    auto targets = composed_syllables(random_font(20, 2));
    std::mt19937 random(3);
    for (Glyph& glyph : targets)
        for (std::uint16_t& row : glyph)
            if (random() % 4 == 0) row ^= static_cast<std::uint16_t>(1u << (random() % 16));

    JamoFont font = split_from_siblings(targets);
    long wrong = total_wrong(font, targets);
    for (int round = 0; round < 2; ++round)
        for (const Part part : all_parts) {
            choose_by_majority(font, part, targets);
            const long now = total_wrong(font, targets);
            EXPECT_LE(now, wrong) << "round " << round << " part " << static_cast<int>(part);
            wrong = now;
        }
    search_all_pixels(font, targets, std::vector<int>(syllable_count, 1));
    EXPECT_LE(total_wrong(font, targets), wrong);
    EXPECT_TRUE(absent_glyphs_empty(font));
}

}  // namespace
