#pragma once
// Picture files for the loader tests: written into a temporary folder, and
// the bytes a PCX or cel file is made of.
#include <cstdint>
#include <string>
#include <vector>

namespace vga400::test {

using Bytes = std::vector<std::uint8_t>;

// Writes the bytes as a file of the given name in this process's scratch
// folder and returns its path.
std::string write_scratch_file(const std::string& name, const Bytes& bytes);

// A 128-byte PCX header with the given last column and row; every other
// field as an 8-bit one-plane run-length file has it.
Bytes pcx_header_bytes(std::int16_t x2, std::int16_t y2);

// The 0Ch marker and 768 palette bytes, all of one value.
Bytes pcx_palette_tail(std::uint8_t value);

// PCX codes: a run of `count` (0..63) copies of `value`, and a row of `width`
// pixels of one value in runs of 63 and the rest.
Bytes pcx_run(std::uint8_t count, std::uint8_t value);
Bytes pcx_row(int width, std::uint8_t value);

// A cel file: width and height at offsets 2 and 4, other header bytes
// filled with `filler`, the palette, then the pixels.
Bytes cel_bytes(std::uint16_t width, std::uint16_t height, const Bytes& palette, const Bytes& pixels,
                std::uint8_t filler = 0);

Bytes& operator+=(Bytes& bytes, const Bytes& more);
Bytes repeat(std::size_t count, std::uint8_t value);

}  // namespace vga400::test
