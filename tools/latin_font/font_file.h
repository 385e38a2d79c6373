#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "latin_font.h"

// The font file: the 16 bytes of the glyph of code n at offset 16 * n, 4096 bytes, no header.
std::vector<std::uint8_t> font_file_bytes(const LatinFont& font);
void write_font_file(const std::string& path, const LatinFont& font);
