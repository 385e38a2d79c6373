// fade_run, fade_in and fade_out on a fresh PC: the values they write to the
// DAC, in 16-bit arithmetic also for levels outside 0..100, their steps,
// retrace waits and pauses, and the virtual time a fade takes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/effects/effects_fixture.h"

namespace vga400::test {
namespace {

using K = Access::Kind;

class FadeRun : public EffectsTest {
protected:
    // One fade_run: entry number 0, then the 768 components and nothing else.
    std::vector<std::uint8_t> written_by_fade_run(std::int16_t level) {
        // The recording must hold this call alone, since its exact length is checked below.
        forget_accesses();
        fade_run(level);
        const std::vector<Access>& a = accesses();
        EXPECT_EQ(a.size(), 769u) << "one entry number and 768 components, no retrace wait, no pause";
        // Without this return a[0] would be read even from an empty list; the empty result also
        // makes the caller's comparison fail.
        if (a.size() != 769u) return {};
        EXPECT_EQ(a[0], (Access{K::out8, 0x3C8, 0}));
        std::vector<std::uint8_t> values;
        for (std::size_t i = 1; i < a.size(); ++i) {
            EXPECT_EQ(a[i].kind, K::out8);
            EXPECT_EQ(a[i].a, 0x3C9u);
            values.push_back(static_cast<std::uint8_t>(a[i].b));
        }
        return values;
    }
};

TEST_F(FadeRun, Level100WritesPaletteUnchangedAndLevel0WritesBlack) {
    use_palette(colourful_palette());
    std::vector<std::uint8_t> full = written_by_fade_run(100);
    EXPECT_EQ(full, std::vector<std::uint8_t>(PALETTE, PALETTE + 768));
    EXPECT_EQ(dac(), colourful_palette());

    std::vector<std::uint8_t> black = written_by_fade_run(0);
    EXPECT_EQ(black, std::vector<std::uint8_t>(768, 0));
    EXPECT_EQ(dac(), Palette{});
}

TEST_F(FadeRun, Level50HalvesEveryComponentRoundingDown) {
    use_palette(colourful_palette());
    written_by_fade_run(50);
    EXPECT_EQ(dac(), at_level(colourful_palette(), 50));
}

// `written` is the byte before the DAC drops its upper two bits, so it can be above 63.
struct LevelCase {
    std::uint8_t component;
    std::int16_t level;
    std::uint8_t written;  // the byte on port 3C9h
    const char* why;
};

// Names the case in a failure message; int{} keeps the component from being printed as a
// character.
std::ostream& operator<<(std::ostream& os, const LevelCase& c) {
    return os << int{c.component} << " at level " << c.level << ": " << c.why;
}

class FadeRunLevel : public FadeRun, public ::testing::WithParamInterface<LevelCase> {};

// Filling all 768 components with one value lets each case be stated as a single expected byte.
TEST_P(FadeRunLevel, WritesTheLowByteOfComponentTimesLevelOver100In16BitArithmetic) {
    const LevelCase& c = GetParam();
    Palette all{};
    all.fill(c.component);
    use_palette(all);
    EXPECT_EQ(written_by_fade_run(c.level), std::vector<std::uint8_t>(768, c.written));
    // For 0xE7 on the port the entry holds 0x27.
    EXPECT_EQ(dac()[0], c.written & 0x3F) << "the DAC keeps six bits";
}

// 63 x 1000 = 63000 does not fit a signed 16-bit number and becomes 63000 - 65536 = -2536; divided
// by 100 toward zero that is -25, whose low byte is 256 - 25 = 231, or 0xE7. With level 32767 the
// quotient 327 is 0x147, and only 0x47 is written.
INSTANTIATE_TEST_SUITE_P(Levels, FadeRunLevel,
                         ::testing::Values(LevelCase{63, 100, 63, "full"}, LevelCase{1, 100, 1, "full"},
                                           LevelCase{63, 50, 31, "half of 63 rounded down"},
                                           LevelCase{1, 50, 0, "half of 1"}, LevelCase{2, 50, 1, "half of 2"},
                                           LevelCase{63, 99, 62, "one below"}, LevelCase{1, 99, 0, "one below"},
                                           LevelCase{63, 1, 0, "level 1 is black"}, LevelCase{63, 2, 1, "level 2"},
                                           LevelCase{0, 77, 0, "black stays black"},
                                           LevelCase{63, 101, 63, "6363 / 100"}, LevelCase{63, 200, 126, "12600 / 100"},
                                           LevelCase{63, -1, 0, "-63 / 100 rounds toward zero"},
                                           LevelCase{63, -100, 0xC1, "-63, low byte"},
                                           LevelCase{63, -200, 0x82, "-126, low byte"},
                                           LevelCase{63, 1000, 0xE7, "63000 wraps to -2536, / 100 = -25"},
                                           LevelCase{255, 200, 0x6F, "51000 wraps to -14536, / 100 = -145"},
                                           LevelCase{63, 32767, 0x47, "product's low 16 bits 32705, / 100 = 327"},
                                           LevelCase{1, -32768, 0xB9, "-32768 / 100 = -327"}));

// Level 0 is not among the steps: at level 1 a component of at most 63 already gives 63 / 100 = 0,
// so the last step is black.
TEST_F(EffectsTest, FadeInShowsLevels100DownTo1OneARetraceWithAPauseAfterEachAndEndsBlack) {
    use_palette(colourful_palette());
    double start = seconds_now();
    fade_in(100);
    double took = seconds_now() - start;

    expect_steps(fade_levels(colourful_palette(), 100, 1), 100, true);
    EXPECT_EQ(dac(), Palette{});
    // 100 pauses of 100 ms, and each retrace wait at most a frame.
    EXPECT_GT(took, 10.0);
    // A frame is about 14.27 ms, so with 1 ms to spare a step the limit is about 11.53 s.
    EXPECT_LT(took, 10.0 + 100 * (kFrameSeconds + 0.001));
}

// For a component c from 1 to 63, c x 99 / 100 rounds down to c - 1, as 63 x 99 / 100 = 62, and 0
// stays 0. The fade does not go on to the full palette.
TEST_F(EffectsTest, FadeOutShowsLevels0UpTo99AndEndsOneBelowEveryNonZeroComponent) {
    use_palette(colourful_palette());
    fade_out(100);

    expect_steps(fade_levels(colourful_palette(), 0, 99), 100, true);
    Palette expected = colourful_palette();
    for (std::uint8_t& c : expected)
        if (c != 0) --c;
    EXPECT_EQ(dac(), expected);
}

// The levels are those of the first and last step, both included; their order gives fade_levels
// its direction.
struct Fade {
    const char* name;
    std::function<void(std::int16_t)> run;
    int first_level;
    int last_level;
};

std::ostream& operator<<(std::ostream& os, const Fade& f) { return os << f.name; }

class EveryFade : public EffectsTest, public ::testing::WithParamInterface<Fade> {};

// A pause of 0 is still recorded as a delay, which is what separates the steps. The frame count
// shows that a step waits for a new retrace start instead of using the one still in progress.
TEST_P(EveryFade, WithoutPauseStillWaitsForOneRetraceAStep) {
    use_palette(colourful_palette());
    std::uint64_t frames = pc().frames_scanned();
    GetParam().run(0);
    EXPECT_EQ(pc().frames_scanned() - frames, 100u) << "one frame a step, not fewer";
    expect_steps(fade_levels(colourful_palette(), GetParam().first_level, GetParam().last_level), 0, true);
}

// -1 as an unsigned 16-bit number is 65535, so each pause lasts that many milliseconds of virtual
// time.
TEST_P(EveryFade, NegativePauseIsTheDelaysUnsigned16BitCount) {
    use_palette(colourful_palette());
    GetParam().run(-1);
    std::vector<DacStep> s = steps();
    ASSERT_EQ(s.size(), 100u);
    for (const DacStep& step : s) EXPECT_EQ(step.pause, 65535u);
}

INSTANTIATE_TEST_SUITE_P(Fades, EveryFade,
                         ::testing::Values(Fade{"fade_in", fade_in, 100, 1}, Fade{"fade_out", fade_out, 0, 99}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vga400::test
