#pragma once
// Reading a whole file at once.
#include <cstdint>
#include <string>
#include <vector>

namespace vga400::test {

// Both throw std::runtime_error when the file cannot be opened.
std::vector<std::uint8_t> read_file_bytes(const std::string& path);
std::string read_file_text(const std::string& path);

}  // namespace vga400::test
