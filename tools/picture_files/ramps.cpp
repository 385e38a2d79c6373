/*
 * Gives a run of palette entries its colours, then picks entries from it for single pixels.
 * paint_ramp spaces the entries evenly over 0..1. ramp_index lays a level on the same spacing, so
 * it finds the colour painted at that place.
 */
#include "ramps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vga400::pictures {

namespace {

constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

std::uint8_t to_component(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 63L)); }

}  // namespace

void paint_ramp(Palette& palette, Ramp ramp, std::initializer_list<ColourStop> stops) {
    const std::vector<ColourStop> points(stops);
    for (int i = 0; i < ramp.size; ++i) {
        const double at = ramp.size == 1 ? 0.0 : static_cast<double>(i) / (ramp.size - 1);
        // Starts at 1 because points[upper - 1] is read below: the list needs at least two stops,
        // in ascending order.
        std::size_t upper = 1;
        while (upper + 1 < points.size() && points[upper].at < at) {
            ++upper;
        }
        const ColourStop& a = points[upper - 1];
        const ColourStop& b = points[upper];
        const double t = b.at == a.at ? 0.0 : std::clamp((at - a.at) / (b.at - a.at), 0.0, 1.0);
        palette[ramp.first + i] =
            Rgb{to_component(a.red + (b.red - a.red) * t), to_component(a.green + (b.green - a.green) * t),
                to_component(a.blue + (b.blue - a.blue) * t)};
    }
}

std::uint8_t ramp_index(Ramp ramp, double level, int x, int y) {
    const double place = std::clamp(level, 0.0, 1.0) * (ramp.size - 1);
    const int below = static_cast<int>(std::floor(place));
    // In a 16-entry ramp level 0.5 gives place 7.5; thresholds run from 1/32 to 31/32, so 8 of the
    // 16 cells take entry 8 and the rest entry 7.
    const double threshold = (kBayer4[y & 3][x & 3] + 0.5) / 16.0;
    const int step = (place - below) > threshold ? 1 : 0;
    return static_cast<std::uint8_t>(ramp.first + std::min(below + step, ramp.size - 1));
}

}  // namespace vga400::pictures
