#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace vga400 {

// A scanned-out picture: indexed pixels and the DAC's 6-bit palette.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;         // width x height, rows top to bottom
    std::array<std::uint8_t, 768> palette{};  // 256 x (red, green, blue), 0..63

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const Frame&) const = default;
};

// 6-bit DAC component to 8 bits, as a monitor would show full scale.
constexpr std::uint8_t widen6(std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

}  // namespace vga400
