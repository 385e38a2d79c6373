#pragma once
// A plain reading of an 8-bit, one-plane PCX file for the tests: the
// scan lines decoded by the header's own bytes per line, and the palette
// from the file's last 768 bytes, each component shifted down to 6 bits.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vga400::test {

struct PcxPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;          // width x height, rows top first
    std::array<std::uint8_t, 768> palette6{};  // 0..63

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Empty when the file cannot be read, is not 8 bits in one plane, or its
// codes run out before the last scan line.
std::optional<PcxPicture> read_pcx_picture(const std::string& path);

}  // namespace vga400::test
