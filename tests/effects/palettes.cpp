/*
 * Computes the palettes the effects are expected to write, in plain int arithmetic and without
 * calling the library. A palette is 768 bytes, with entry e at e * 3 in the order red, green,
 * blue. at_level feeds fade_levels; grey_value fixes the target for toward_grey and
 * passes_to_grey, and grey_passes joins these two into the list of passes.
 */
#include "tests/effects/palettes.h"

#include <algorithm>
#include <cstdlib>

namespace vga400::test {

// Components stay within 0..63 and no two entries are equal: entries 0 and 64 share red 0 and
// green 17 but have blue 63 and 8.
Palette colourful_palette() {
    Palette p{};
    for (int e = 0; e < 256; ++e) {
        p[e * 3] = static_cast<std::uint8_t>(e % 64);
        p[e * 3 + 1] = static_cast<std::uint8_t>((e * 5 + 17) % 64);
        p[e * 3 + 2] = static_cast<std::uint8_t>((63 - e % 64 + e / 64 * 9) % 64);
    }
    return p;
}

Palette grey_palette() {
    Palette p{};
    for (int e = 0; e < 256; ++e) p[e * 3] = p[e * 3 + 1] = p[e * 3 + 2] = static_cast<std::uint8_t>(e % 64);
    return p;
}

Palette grey_palette_with(int entry, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Palette p = grey_palette();
    p[entry * 3] = r;
    p[entry * 3 + 1] = g;
    p[entry * 3 + 2] = b;
    return p;
}

// Products are not wrapped to 16 bits, so this matches fade_run only while they fit, as at levels
// 0..100.
Palette at_level(const Palette& palette, int level) {
    Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(palette[i] * level / 100);
    return p;
}

// Both ends are included: 100 down to 1 gives 100 palettes.
std::vector<Palette> fade_levels(const Palette& palette, int first, int last) {
    std::vector<Palette> palettes;
    int direction = first > last ? -1 : 1;
    for (int level = first; level != last + direction; level += direction) palettes.push_back(at_level(palette, level));
    return palettes;
}

std::uint8_t grey_value(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<std::uint8_t>((30 * r + 59 * g + 11 * b) / 100);
}

// `passes` counts from the given palette, and the grey is taken from it too; a grey worked out
// again from moved components could shift by rounding.
Palette toward_grey(const Palette& palette, int passes) {
    Palette p{};
    for (std::size_t e = 0; e < 256; ++e) {
        int grey = grey_value(palette[e * 3], palette[e * 3 + 1], palette[e * 3 + 2]);
        for (std::size_t i = e * 3; i < e * 3 + 3; ++i) {
            int c = palette[i];
            p[i] = static_cast<std::uint8_t>(c > grey ? std::max(c - passes, grey) : std::min(c + passes, grey));
        }
    }
    return p;
}

// Starts at 1 because a palette that is already grey still gets one pass.
int passes_to_grey(const Palette& palette) {
    int passes = 1;
    for (std::size_t e = 0; e < 256; ++e) {
        int grey = grey_value(palette[e * 3], palette[e * 3 + 1], palette[e * 3 + 2]);
        for (std::size_t i = e * 3; i < e * 3 + 3; ++i) passes = std::max(passes, std::abs(palette[i] - grey));
    }
    return passes;
}

std::vector<Palette> grey_passes(const Palette& palette) {
    std::vector<Palette> palettes;
    for (int k = 1; k <= passes_to_grey(palette); ++k) palettes.push_back(toward_grey(palette, k));
    return palettes;
}

}  // namespace vga400::test
