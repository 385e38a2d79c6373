#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "picture.h"

namespace vga400::pictures {

inline constexpr std::size_t kPcxHeaderSize = 128;
inline constexpr std::uint8_t kPcxPaletteMarker = 0x0C;

// Run-length codes of one row: runs of up to 63 equal bytes as (C0h | count,
// value); a single byte below C0h stands for itself.
std::vector<std::uint8_t> pcx_encode_row(std::span<const std::uint8_t> row);

// A whole PCX file: 128-byte header, 8 bits a pixel in one plane, exactly
// `width` bytes a row, then the 0Ch marker and 768 bytes of 8-bit palette.
std::vector<std::uint8_t> pcx_file_bytes(const Picture& picture);

}  // namespace vga400::pictures
