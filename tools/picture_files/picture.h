#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vga400::pictures {

// One palette entry in the DAC's own units: each component 0..63.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

using Palette = std::array<Rgb, 256>;

// An 8-bit indexed picture: width * height pixels, rows top to bottom.
struct Picture {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint8_t> pixels;
    Palette palette{};
};

}  // namespace vga400::pictures
