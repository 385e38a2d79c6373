#pragma once

#include <cstdint>

namespace vga400::pictures {

// A fixed-seed integer generator (xorshift32): the same seed always gives the
// same sequence, so the pictures come out byte for byte the same every build.
struct RandomState {
    std::uint32_t value;
};

std::uint32_t next_random(RandomState& state);
// Uniform in [0, 1).
double random_unit(RandomState& state);
// Uniform in low..high, both included.
int random_between(RandomState& state, int low, int high);

// A value in [0, 1) that depends only on the lattice point and the seed.
double lattice_unit(int x, int y, std::uint32_t seed);

// Smooth noise in [0, 1): lattice values at integer points, eased between.
double value_noise(double x, double y, std::uint32_t seed);

// Several octaves of value noise, each twice as fine and half as strong.
double fractal_noise(double x, double y, int octaves, std::uint32_t seed);

}  // namespace vga400::pictures
