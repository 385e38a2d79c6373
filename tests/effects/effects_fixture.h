#pragma once
// A fresh PC in the planar mode with a palette set through the library, and
// the recorded effect cut into its steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/graphics.h"
#include "tests/effects/dac_steps.h"
#include "tests/effects/palettes.h"
#include "tests/support/machine_fixture.h"

namespace vga400::test {

// The frame period of the planar mode: 800 dots x 449 lines at 25.175 MHz.
inline constexpr double kFrameSeconds = 800.0 * 449 / 25.175e6;

class EffectsTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        set320by400mode();
    }

    void use_palette(const Palette& palette) {
        palette_setm(palette.data());
        forget_accesses();
    }

    Palette library_palette() const {
        Palette p{};
        std::copy(std::begin(PALETTE), std::end(PALETTE), p.begin());
        return p;
    }
    Palette dac() { return vga().dac().entries(); }
    std::vector<DacStep> steps() { return split_into_steps(accesses()); }
    double seconds_now() { return static_cast<double>(pc().now()) / 1e12; }

    static Palette values_of(const DacStep& step) {
        Palette p{};
        if (step.values.size() == p.size()) std::copy(step.values.begin(), step.values.end(), p.begin());
        return p;
    }

    // Every step: one wait for a retrace start, right after which the DAC is
    // written with `palettes[k]` (768 components, entry 0 first), then the
    // pause. Entry number 0 is written in every step, or, for the ramp, once
    // before the first wait.
    void expect_steps(const std::vector<Palette>& palettes, unsigned pause, bool index_in_every_step) {
        std::vector<DacStep> s = steps();
        ASSERT_EQ(s.size(), palettes.size()) << "steps";
        for (std::size_t k = 0; k < s.size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(k + 1));
            EXPECT_EQ(s[k].retrace_starts, 1);
            EXPECT_TRUE(s[k].writes_follow_retrace_start) << "the DAC is written as the retrace begins";
            bool index_here = index_in_every_step || k == 0;
            EXPECT_EQ(s[k].index_writes, index_here ? std::vector<std::uint8_t>{0} : std::vector<std::uint8_t>{});
            ASSERT_EQ(s[k].values.size(), 768u);
            EXPECT_EQ(values_of(s[k]), palettes[k]);
            EXPECT_EQ(s[k].pause, pause);
            EXPECT_EQ(s[k].other_accesses, 0);
            if (HasFailure()) return;
        }
    }
};

}  // namespace vga400::test
