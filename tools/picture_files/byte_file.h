#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vga400::pictures {

// Writes the bytes as the whole content of the file; throws when it cannot.
void write_byte_file(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace vga400::pictures
