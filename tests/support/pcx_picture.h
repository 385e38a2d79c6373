#pragma once
// A small PCX reader of the tests' own, so that the programs' screens are
// checked against an independent reading of the picture files.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vga400::test {

struct PcxPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;          // width x height, rows top to bottom
    std::array<std::uint8_t, 768> palette{};   // as stored, 8 bits a component
    std::array<std::uint8_t, 768> palette6{};  // shifted down to the DAC's 0..63

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// An 8-bit one-plane run-length PCX file with its 256-colour palette after
// the 0Ch marker at the end, its scan lines decoded by the header's bytes
// per line; nothing when the file is missing, not of that kind, or its
// codes end before the last scan line.
std::optional<PcxPicture> read_pcx_picture(const std::string& path);

// The picture on a 320 x 200 block as a PCX loader fills it: what the
// picture does not cover is colour 0.
std::vector<std::uint8_t> block_320x200(const PcxPicture& picture);

}  // namespace vga400::test
