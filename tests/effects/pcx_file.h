#pragma once
// A small reading of an 8-bit, one-plane PCX file for the effect tests:
// the pixels from the run-length codes, row by row at the header's bytes
// per line, and the 256-colour palette after its 0Ch marker at the end,
// shifted down to the DAC's 6 bits.
#include <optional>
#include <string>
#include <vector>

#include "tests/effects/palettes.h"

namespace vga400::test {

struct PcxFile {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width x height, top row first
    Palette palette{};                 // 0..63

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Empty when the file is missing, not 8 bits in one plane, has no palette
// marker, or its codes end before the last row.
std::optional<PcxFile> read_pcx_file(const std::string& path);

}  // namespace vga400::test
