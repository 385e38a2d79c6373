#pragma once
// The recorded accesses of a palette effect cut into its steps: each step
// ends with a delay, and holds the retrace wait and DAC writes before it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/recorder.h"
#include "tests/effects/palettes.h"

namespace vga400::test {

// The frame period of the planar mode: 800 dots x 449 lines at 25.175 MHz.
inline constexpr double kFrameSeconds = 800.0 * 449 / 25.175e6;

struct DacStep {
    int retrace_starts = 0;                    // reads of 3DAh that found bit 3 set after one that found it clear
    std::vector<std::uint8_t> index_writes;    // values written to 3C8h
    std::vector<std::uint8_t> values;          // values written to 3C9h, in order
    bool writes_follow_retrace_start = false;  // a DAC write comes right after such a read
    int other_accesses = 0;                    // anything but status reads, DAC writes and the delay
    std::optional<unsigned> pause;             // milliseconds of the delay that ends the step
};

std::vector<DacStep> split_into_steps(const std::vector<Access>& accesses);

// Every step: one wait for a retrace start, right after which the DAC is
// written with `palettes[k]` (768 components, entry 0 first), then the
// pause. Entry number 0 is written in every step, or, for the ramp, once
// before the first wait.
void expect_steps(const std::vector<DacStep>& steps, const std::vector<Palette>& palettes, unsigned pause,
                  bool index_every_step);

// The accesses of trace lines ("in8 3da 9", "out8 3c9 3f", "delay 64",
// "key 61", ...); a folded run of reads counts once.
std::vector<Access> parse_trace(const std::vector<std::string>& lines);

}  // namespace vga400::test
