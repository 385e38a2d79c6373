// gray_run on a fresh PC: one unit toward grey a pass, each pass after a
// retrace start and followed by its pause, as many passes as the largest
// distance to grey; and PALETTE left as it was by all four effects.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/effects/effects_fixture.h"

namespace vga400::test {
namespace {

// The grey weights add up to 100, so the grey of (v, v, v) is v itself and the distance is 0; one
// pass with its pause is still expected.
TEST_F(EffectsTest, GrayRunOnAGreyPaletteMakesOnePassThatWritesItUnchangedAndPausesOnce) {
    use_palette(grey_palette());
    gray_run(37);
    expect_steps({grey_palette()}, 37, false);
    EXPECT_EQ(dac(), grey_palette());
}

// Grey is 30 x 63 / 100 = 18, so red needs 63 - 18 = 45 passes, while green and blue climb from 0
// and stay at 18 from pass 18 on.
TEST_F(EffectsTest, GrayRunOnPureRedTakes45PassesAndMovesItOneUnitAPass) {
    constexpr int kRed = 77;
    Palette palette = grey_palette_with(kRed, 63, 0, 0);
    use_palette(palette);
    gray_run(100);

    std::vector<Palette> expected;
    for (int k = 1; k <= 45; ++k) {
        Palette pass = palette;
        pass[kRed * 3] = static_cast<std::uint8_t>(63 - k);
        pass[kRed * 3 + 1] = pass[kRed * 3 + 2] = static_cast<std::uint8_t>(std::min(k, 18));
        expected.push_back(pass);
    }
    expect_steps(expected, 100, false);
    EXPECT_EQ(dac(), grey_palette_with(kRed, 18, 18, 18));
}

// `passes` is the largest distance of the three components from `grey`, but at least 1.
struct GreyCase {
    std::uint8_t r, g, b;
    std::uint8_t grey;
    int passes;
};

std::ostream& operator<<(std::ostream& os, const GreyCase& c) {
    return os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

class GreyValue : public EffectsTest, public ::testing::WithParamInterface<GreyCase> {};

// The rest of the palette is already grey, so this one entry decides the number of passes.
TEST_P(GreyValue, EndsAtTheEntrysGreyAfterAsManyPassesAsItsLargestDistance) {
    const GreyCase& c = GetParam();
    constexpr int kEntry = 200;
    Palette palette = grey_palette_with(kEntry, c.r, c.g, c.b);
    // The table's numbers check the helpers first; a mismatch here points at them and not at
    // gray_run.
    ASSERT_EQ(grey_value(c.r, c.g, c.b), c.grey);
    ASSERT_EQ(passes_to_grey(palette), c.passes);
    use_palette(palette);
    gray_run(0);

    std::vector<DacStep> s = steps();
    ASSERT_EQ(s.size(), static_cast<std::size_t>(c.passes));
    for (const DacStep& pass : s) EXPECT_EQ(pass.pause, 0u);
    // Taken from the bytes written, not from the DAC, which keeps six bits and could not show a
    // component of 255.
    Palette last = values_of(s.back());
    EXPECT_EQ(last, grey_palette_with(kEntry, c.grey, c.grey, c.grey));
    // With a single pass, s.size() - 2 would wrap around to a huge index.
    if (c.passes > 1) {
        EXPECT_NE(values_of(s[s.size() - 2]), last) << "no pass after the one that reached grey";
    }
}

// For (63, 63, 0) the grey is (1890 + 3717) / 100 = 56 and the distances are 7, 7 and 56, hence 56
// passes.
INSTANTIATE_TEST_SUITE_P(WorkedValues, GreyValue,
                         ::testing::Values(GreyCase{63, 0, 0, 18, 45}, GreyCase{0, 63, 0, 37, 37},
                                           GreyCase{0, 0, 63, 6, 57}, GreyCase{63, 63, 0, 56, 56},
                                           GreyCase{63, 63, 63, 63, 1},
                                           // a cel palette may hold whole bytes
                                           GreyCase{0, 0, 255, 28, 227}, GreyCase{255, 255, 255, 255, 1}));

TEST_F(EffectsTest, GrayRunOnAColourfulPaletteMovesEveryComponentOneUnitAPassUntilAllIsGrey) {
    Palette palette = colourful_palette();
    use_palette(palette);
    gray_run(5);
    expect_steps(grey_passes(palette), 5, false);
    for (int e = 0; e < 256; ++e) {
        std::uint8_t grey = grey_value(palette[e * 3], palette[e * 3 + 1], palette[e * 3 + 2]);
        EXPECT_EQ(dac()[e * 3], grey);
        EXPECT_EQ(dac()[e * 3 + 1], grey);
        EXPECT_EQ(dac()[e * 3 + 2], grey);
    }
}

TEST_F(EffectsTest, GrayRunAfterFadeOutBeginsFromThePaletteNotFromLevel99) {
    Palette palette = colourful_palette();
    use_palette(palette);
    fade_out(0);
    ASSERT_EQ(dac(), at_level(palette, 99));
    // Without this the fade's 100 steps would come first in steps().
    forget_accesses();

    gray_run(0);
    std::vector<DacStep> s = steps();
    ASSERT_FALSE(s.empty());
    // Makes sure the two possible starting points differ after one pass; otherwise the next check
    // would prove nothing.
    ASSERT_NE(toward_grey(palette, 1), toward_grey(at_level(palette, 99), 1));
    EXPECT_EQ(values_of(s.front()), toward_grey(palette, 1));
    EXPECT_EQ(s.size(), static_cast<std::size_t>(passes_to_grey(palette)));
}

struct Effect {
    const char* name;
    std::function<void()> run;
};

std::ostream& operator<<(std::ostream& os, const Effect& e) { return os << e.name; }

class EveryEffect : public EffectsTest, public ::testing::WithParamInterface<Effect> {};

TEST_P(EveryEffect, LeavesPaletteAsItWas) {
    use_palette(colourful_palette());
    GetParam().run();
    EXPECT_EQ(library_palette(), colourful_palette());
}

// Level -200 sends bytes outside 0..63, such as 0x82 for a component of 63, and these must not
// find their way into PALETTE.
INSTANTIATE_TEST_SUITE_P(Effects, EveryEffect,
                         ::testing::Values(Effect{"fade_run", [] { fade_run(50); }},
                                           Effect{"fade_run_out_of_range", [] { fade_run(-200); }},
                                           Effect{"fade_in", [] { fade_in(0); }},
                                           Effect{"fade_out", [] { fade_out(0); }},
                                           Effect{"gray_run", [] { gray_run(0); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vga400::test
