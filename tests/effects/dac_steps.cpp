/*
 * Cuts a flat list of recorded port accesses into steps, each closed by a delay, and compares such
 * steps with expected palettes. parse_trace turns the text lines of a trace into the same Access
 * records, so a run recorded in memory and one read back from a file go through the same splitting
 * and checking. Nothing is kept between calls.
 */
#include "tests/effects/dac_steps.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/accesses.h"

namespace vga400::test {
namespace {

using K = Access::Kind;

bool is_dac_write(const Access& a) { return a.kind == K::out8 && (a.a == 0x3C8 || a.a == 0x3C9); }

}  // namespace

std::vector<DacStep> split_into_steps(const std::vector<Access>& accesses) {
    std::vector<DacStep> steps;
    DacStep step;
    bool empty = true;
    // Empty at the start of a step, and an empty optional does not equal false, so a first read
    // that already finds bit 3 set is not counted as a retrace start.
    std::optional<bool> last_status;  // bit 3 of the last status read in this step
    bool last_was_retrace_start = false;
    for (const Access& a : accesses) {
        empty = false;
        if (a.kind == K::delay) {
            step.pause = a.a;
            steps.push_back(step);
            step = DacStep{};
            empty = true;
            last_status.reset();
            last_was_retrace_start = false;
            continue;
        }
        bool was_retrace_start = false;
        if (is_status_read(a)) {
            bool set = a.b & 0x08;
            was_retrace_start = set && last_status == false;
            step.retrace_starts += was_retrace_start;
            last_status = set;
        } else if (is_dac_write(a)) {
            // Only the access directly before counts: one more status read, or any other access,
            // clears the flag first.
            if (last_was_retrace_start) step.writes_follow_retrace_start = true;
            (a.a == 0x3C8 ? step.index_writes : step.values).push_back(static_cast<std::uint8_t>(a.b));
        } else {
            ++step.other_accesses;
        }
        last_was_retrace_start = was_retrace_start;
    }
    // Accesses after the last delay become a step without a pause, so a comparison of step counts
    // notices them.
    if (!empty) steps.push_back(step);
    return steps;
}

void expect_steps(const std::vector<DacStep>& steps, const std::vector<Palette>& palettes, unsigned pause,
                  bool index_every_step) {
    ASSERT_EQ(steps.size(), palettes.size()) << "steps";
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k + 1));
        const DacStep& step = steps[k];
        EXPECT_EQ(step.retrace_starts, 1);
        EXPECT_TRUE(step.writes_follow_retrace_start) << "the DAC is written as the retrace begins";
        bool index_here = index_every_step || k == 0;
        EXPECT_EQ(step.index_writes, index_here ? std::vector<std::uint8_t>{0} : std::vector<std::uint8_t>{});
        EXPECT_EQ(step.values, std::vector<std::uint8_t>(palettes[k].begin(), palettes[k].end()));
        EXPECT_EQ(step.pause, pause);
        EXPECT_EQ(step.other_accesses, 0);
        // HasFailure also sees failures from earlier in the same test; stopping here keeps one
        // wrong step from flooding the output.
        if (::testing::Test::HasFailure()) return;
    }
}

std::vector<Access> parse_trace(const std::vector<std::string>& lines) {
    std::vector<Access> accesses;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        // Numbers are hexadecimal, so "delay 64" gives 100; a second number that is absent stays
        // 0.
        unsigned a = 0, b = 0;
        in >> std::hex >> a >> b;
        if (kind == "in8") {
            accesses.push_back({K::in8, a, b});
        } else if (kind == "out8") {
            accesses.push_back({K::out8, a, b});
        } else if (kind == "delay") {
            accesses.push_back({K::delay, a});
        } else if (kind == "key") {
            accesses.push_back({K::key, a});
        } else {
            accesses.push_back({K::st8, a, b});  // stands for any other access
        }
    }
    return accesses;
}

}  // namespace vga400::test
