#include <algorithm>
#include <cstdint>

#include "ramps.h"
#include "scenes.h"

namespace vga400::pictures {

namespace {

// Wider than 220 and taller than 300, so that a picture put at (100, 100) on
// a 320 x 400 page is cut at both the right and the bottom edge.
constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kSwatch = 15;  // 16 swatches of 14 x 14 with a 1-pixel grid line
constexpr int kSwatchArea = 16 * kSwatch;
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 255;

// Black through violet, blue, cyan, green, yellow, orange and red to white.
Palette colour_scale() {
    Palette palette{};
    paint_ramp(palette, Ramp{0, 255},
               {{0.0, 0, 0, 0},
                {0.1, 24, 0, 36},
                {0.22, 8, 8, 63},
                {0.36, 0, 48, 60},
                {0.5, 0, 56, 12},
                {0.64, 52, 60, 0},
                {0.76, 63, 36, 0},
                {0.88, 60, 6, 8},
                {1.0, 63, 40, 48}});
    palette[kWhite] = Rgb{63, 63, 63};
    return palette;
}

std::uint8_t swatch_colour(int x, int y) {
    if (x % kSwatch == kSwatch - 1 || y % kSwatch == kSwatch - 1) {
        return kBlack;
    }
    return static_cast<std::uint8_t>((y / kSwatch) * 16 + x / kSwatch);
}

// Below the swatches: the whole scale as one smooth band, then a ruler with a
// tick every 10 pixels (longer every 50) that shows where the picture is cut.
std::uint8_t lower_colour(int x, int y) {
    const int row = y - kSwatchArea;
    if (row < 40) {
        return static_cast<std::uint8_t>(x * 255 / (kWidth - 1));
    }
    if (row < 42) {
        return kBlack;
    }
    const int tick_length = x % 50 == 0 ? 24 : (x % 10 == 0 ? 12 : 0);
    if (tick_length > 0 && row - 42 < tick_length) {
        return kWhite;
    }
    const int from_bottom = kHeight - 1 - y;
    const bool bottom_tick = from_bottom % 10 == 0 && x >= kWidth - (from_bottom % 50 == 0 ? 24 : 12);
    return bottom_tick ? kWhite : static_cast<std::uint8_t>(row < 60 ? 48 : 200);
}

}  // namespace

Picture scale_picture() {
    Picture picture{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight), colour_scale()};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool frame = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
            std::uint8_t colour = frame ? kWhite : (y < kSwatchArea ? swatch_colour(x, y) : lower_colour(x, y));
            picture.pixels[static_cast<std::size_t>(y) * kWidth + x] = colour;
        }
    }
    return picture;
}

}  // namespace vga400::pictures
