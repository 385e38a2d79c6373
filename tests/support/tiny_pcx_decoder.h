#pragma once

// A minimal PCX decoder written for the tests alone, so that the writer, the
// fixtures and the programs' screens are checked against an independent
// reading of the format.

#include <array>
#include <cstdint>
#include <vector>

namespace vga400::test {

struct DecodedPcx {
    std::uint8_t manufacturer = 0;
    std::uint8_t version = 0;
    std::uint8_t encoding = 0;
    std::uint8_t bits_per_pixel = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int planes = 0;
    int bytes_per_line = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;         // width * height palette indices
    std::size_t codes_end = 0;                // offset just after the last code of the picture
    std::uint8_t marker = 0;                  // the byte in front of the 768-byte palette
    std::array<std::uint8_t, 768> palette{};  // 8-bit components as stored
};

// Throws std::runtime_error on a file too short for its header and palette
// or whose codes run out before the last row.
DecodedPcx decode_pcx(const std::vector<std::uint8_t>& file);

}  // namespace vga400::test
