#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"

namespace vga400::pictures {

inline constexpr std::size_t kCelPaletteOffset = 32;
inline constexpr std::size_t kCelPixelOffset = 800;

// A whole cel file: 32-byte header with the width at offset 2 and the height
// at offset 4, the palette in 6-bit components at offset 32, then the raw
// pixels from offset 800, rows top to bottom with nothing between them.
std::vector<std::uint8_t> cel_file_bytes(const Picture& picture);

}  // namespace vga400::pictures
