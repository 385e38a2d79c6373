#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a gzip file decompressed (a file that is not gzip is read as it is);
// throws std::runtime_error naming the file.
std::vector<std::uint8_t> read_gzip_file_bytes(const std::string& path);
