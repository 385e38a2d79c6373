#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Whole-file reads and writes; all throw std::runtime_error naming the file.
std::vector<std::uint8_t> read_file_bytes(const std::string& path);
// Reads a gzip file decompressed (a file that is not gzip is read as it is).
std::vector<std::uint8_t> read_gzip_file_bytes(const std::string& path);
void write_file_bytes(const std::string& path, std::span<const std::uint8_t> bytes);
