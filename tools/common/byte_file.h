#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vga400 {

// Whole-file reads and writes for the data tools; both throw std::runtime_error naming the file.
std::vector<std::uint8_t> read_file_bytes(const std::string& path);
// Writes the bytes as the whole content of the file.
void write_byte_file(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace vga400
