#pragma once

// Reads the Hangul syllables out of a font in the ".hex" text format: one
// glyph a line, "CODE:BITMAP" in hexadecimal, 64 digits for a 16x16 glyph.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glyph.h"

namespace hangul_font {

// One glyph per syllable U+AC00..U+D7A3, in code order.
using SyllableBitmaps = std::vector<Glyph>;

// The 16x16 glyph of one line's bitmap digits, or nothing if they are not
// 64 hexadecimal digits.
std::optional<Glyph> parse_hex_glyph(std::string_view digits);

// The syllable bitmaps of the file; nothing (with a message in `error`) when
// the file cannot be read or lacks a 16x16 glyph of any syllable.
std::optional<SyllableBitmaps> read_syllable_bitmaps(const std::string& path, std::string& error);

}  // namespace hangul_font
