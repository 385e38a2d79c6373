#pragma once

// The file image of the Hangul font: first[8][20], mid[4][22] and
// endtable[4][28], 32 bytes a glyph (two a row, left byte first), no header.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "jamo_font.h"

namespace hangul_font {

inline constexpr std::size_t glyph_bytes = 32;
inline constexpr std::size_t font_file_size =
    glyph_bytes * (initial_sets * initial_glyphs + medial_sets * medial_glyphs + final_sets * final_glyphs);

std::vector<std::uint8_t> font_file_bytes(const JamoFont& font);

// The font of a file image; nothing unless it has exactly font_file_size bytes.
std::optional<JamoFont> font_from_bytes(const std::vector<std::uint8_t>& bytes);

bool write_font_file(const std::string& path, const JamoFont& font);
std::optional<JamoFont> read_font_file(const std::string& path);

}  // namespace hangul_font
