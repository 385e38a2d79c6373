#pragma once
#include <optional>
#include <string>

#include "platform/frame.h"

namespace vga400::test {

// Reads an 8-bit indexed PNG back into a frame; the palette comes back in
// 6-bit values (the inverse of the widening on writing).
std::optional<Frame> read_png(const std::string& path);

}  // namespace vga400::test
