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

    // The recorded effect's steps, as expect_steps checks them.
    void expect_steps(const std::vector<Palette>& palettes, unsigned pause, bool index_in_every_step) {
        test::expect_steps(steps(), palettes, pause, index_in_every_step);
    }
};

}  // namespace vga400::test
