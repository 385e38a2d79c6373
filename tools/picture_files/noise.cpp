/*
 * Gives the pictures repeatable randomness in two forms: a sequence that advances a caller's
 * state, and noise that depends only on position and seed. fractal_noise sums layers of
 * value_noise, which blends the four lattice_unit values around a point.
 */
#include "noise.h"

#include <cmath>

namespace vga400::pictures {

namespace {

double ease(double t) { return t * t * (3.0 - 2.0 * t); }

double mix(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

std::uint32_t next_random(RandomState& state) {
    // Xorshift never leaves zero, so a zero state is replaced.
    std::uint32_t x = state.value == 0 ? 0x9E3779B9u : state.value;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state.value = x;
    return x;
}

double random_unit(RandomState& state) { return (next_random(state) >> 8) / 16777216.0; }

int random_between(RandomState& state, int low, int high) {
    // high must not be below low: high = low - 1 would make the span 0 and the remainder
    // undefined.
    const auto span = static_cast<std::uint32_t>(high - low + 1);
    return low + static_cast<int>(next_random(state) % span);
}

double lattice_unit(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h >> 8) / 16777216.0;
}

double value_noise(double x, double y, std::uint32_t seed) {
    // floor, unlike a plain cast, keeps cells even across zero: -0.3 lies in cell -1 at 0.7.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = ease(x - fx);
    const double ty = ease(y - fy);
    const double top = mix(lattice_unit(ix, iy, seed), lattice_unit(ix + 1, iy, seed), tx);
    const double bottom = mix(lattice_unit(ix, iy + 1, seed), lattice_unit(ix + 1, iy + 1, seed), tx);
    return mix(top, bottom, ty);
}

double fractal_noise(double x, double y, int octaves, std::uint32_t seed) {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * value_noise(x, y, seed + static_cast<std::uint32_t>(octave) * 101u);
        total += weight;
        weight *= 0.5;
        x *= 2.0;
        y *= 2.0;
    }
    // Dividing by the weights, 1.75 for three octaves, keeps the range; zero octaves would give
    // 0/0.
    return sum / total;
}

}  // namespace vga400::pictures
