#include <gtest/gtest.h>

#include <random>

#include "font_file.h"
#include "generate.h"
#include "legibility.h"
#include "measure.h"
#include "slots.h"

namespace {

using namespace hangul_font;

// Random pixels, `percent` of them set, inside rows [top, bottom) and columns [left, right).
Glyph random_drawing(std::mt19937& random, int top, int bottom, int left, int right, int percent) {
    Glyph glyph{};
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            if (static_cast<int>(random() % 100) < percent)
                glyph[row] |= static_cast<std::uint16_t>(1u << (glyph_columns - 1 - column));
    return glyph;
}

// A font whose jamo keep apart: every initial in the top left, every vowel
// on the right, every final at the bottom, a blank row or column between.
// As in the source font, a vowel after ㄱ and ㅋ looks as after the others.
JamoFont font_of_separate_jamo(unsigned seed) {
    std::mt19937 random(seed);
    JamoFont font;
    const SlotUsage usage = slot_usage();
    for (int slot = 0; slot < slot_count; ++slot) {
        if (usage.syllables_of_slot[slot].empty()) continue;
        Glyph& glyph = slot_glyph(font, slot);
        if (slot < initial_slots)
            glyph = random_drawing(random, 0, 9, 0, 8, 35);
        else if (slot < initial_slots + medial_slots)
            glyph = random_drawing(random, 0, 9, 10, 16, 35);
        else
            glyph = random_drawing(random, 11, 16, 0, 16, 35);
    }
    for (int medial = 1; medial < medial_glyphs; ++medial)
        for (const int set : {0, 2}) font.mid[set][medial] = font.mid[set + 1][medial];
    return font;
}

SyllableBitmaps composed_syllables(const JamoFont& font) {
    SyllableBitmaps syllables(syllable_count);
    for (int n = 0; n < syllable_count; ++n) syllables[n] = compose(font, syllable_parts(n));
    return syllables;
}

// Syllables made of jamo that keep apart are cut back into those very jamo:
// every glyph comes out as it was, and every syllable exactly.
TEST(Generation, FontOfSeparateJamoComesBackGlyphForGlyph) {
    const JamoFont original = font_of_separate_jamo(1);
    const auto targets = composed_syllables(original);
    const Legibility legibility(targets);
    const JamoFont font = make_jamo_font(targets, legibility, {});
    EXPECT_EQ(font_file_bytes(font), font_file_bytes(original));
    const Measurement m = measure(font, targets, legibility, std::vector<bool>(syllable_count, true));
    EXPECT_EQ(m.read_as_another, 0);
    EXPECT_EQ(m.frequent_read_as_another, 0);
    EXPECT_EQ(m.exact_percent, 100.0);
}

Glyph glyph_with_pixels(int count) {
    Glyph glyph{};
    for (int i = 0; i < count; ++i) glyph[i / 16] |= static_cast<std::uint16_t>(1u << (i % 16));
    return glyph;
}

// Three drawings: empty, 2 pixels and 40 pixels. A glyph reads as one of them
// only when it is strictly nearer to it than to both others; the far cases
// go past the lists of near syllables.
TEST(Legibility, OnlyTheStrictlyNearestDrawingIsRead) {
    const SyllableBitmaps drawings = {Glyph{}, glyph_with_pixels(2), glyph_with_pixels(40)};
    const Legibility legibility(drawings);
    struct Case {
        int pixels;  // the glyph: the first `pixels` pixels set
        int syllable;
        bool reads;
    };
    const Case cases[] = {
        {0, 0, true},  {0, 1, false},  {1, 0, false}, {1, 1, false},                   // 1 pixel: a tie
        {2, 1, true},  {20, 1, true},  {22, 2, true}, {21, 1, false}, {21, 2, false},  // 21: 19 from both
        {40, 2, true}, {30, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(legibility.reads_as_itself(glyph_with_pixels(c.pixels), c.syllable), c.reads)
            << c.pixels << " pixels as syllable " << c.syllable;
}

TEST(Legibility, NearbyCheckCountsFarGlyphsAsMisread) {
    const SyllableBitmaps drawings = {Glyph{}, glyph_with_pixels(60)};
    const Legibility legibility(drawings);
    EXPECT_TRUE(legibility.reads_as_itself(glyph_with_pixels(20), 0));
    EXPECT_FALSE(legibility.reads_as_itself_nearby(glyph_with_pixels(20), 0));
    EXPECT_TRUE(legibility.reads_as_itself_nearby(glyph_with_pixels(3), 0));
}

}  // namespace
