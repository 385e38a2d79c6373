#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/frame.h"

namespace vga400::test {

// Reads an 8-bit indexed PNG back into a frame; the palette comes back in
// 6-bit values (the inverse of the widening on writing).
// `palette8`, when given, receives the palette as stored (8 bits).
std::optional<Frame> read_png(const std::string& path, std::array<std::uint8_t, 768>* palette8 = nullptr);

}  // namespace vga400::test
