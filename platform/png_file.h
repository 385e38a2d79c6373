#pragma once
#include <string>

#include "platform/frame.h"

namespace vga400 {

// Writes the frame as an 8-bit indexed PNG whose palette is the frame's,
// each component widened from 6 to 8 bits. Returns false on failure, with
// errno saying why, and then leaves no file behind.
bool write_png(const std::string& path, const Frame& frame);

}  // namespace vga400
