#pragma once
// Palettes for the effect tests and what the effects should make of them,
// worked out in closed form from the palette alone.
#include <array>
#include <cstdint>
#include <vector>

namespace vga400::test {

using Palette = std::array<std::uint8_t, 768>;

// Components 0..63 of every value in each channel, no two entries alike.
Palette colourful_palette();
// Every entry grey: red = green = blue.
Palette grey_palette();
// grey_palette() with one entry set to the given colour.
Palette grey_palette_with(int entry, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// A fade level of a palette of components 0..63: component x level / 100
// rounded down.
Palette at_level(const Palette& palette, int level);

// The palette at each level from `first` to `last`, one apart, in order.
std::vector<Palette> fade_levels(const Palette& palette, int first, int last);

// The entry's grey value: (30 r + 59 g + 11 b) / 100 rounded down.
std::uint8_t grey_value(std::uint8_t r, std::uint8_t g, std::uint8_t b);
// Every component moved `passes` units toward its entry's grey value, and
// no further than it.
Palette toward_grey(const Palette& palette, int passes);
// The number of passes of the ramp: the largest distance of a component
// from its grey value, at least 1.
int passes_to_grey(const Palette& palette);
// The palette after each pass of the ramp, the first to the last.
std::vector<Palette> grey_passes(const Palette& palette);

}  // namespace vga400::test
