#pragma once

// A sheet for a person to look at: syllables composed from the font, each
// line followed by the same syllables as the source font draws them (grey).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jamo_font.h"
#include "unifont_hex.h"

namespace hangul_font {

inline constexpr int sheet_columns = 50;  // syllables a line

// The syllable numbers of the Hangul syllables of UTF-8 text, in order; any
// other character gives no_syllable (an empty cell); nothing if the text is not UTF-8.
inline constexpr int no_syllable = -1;
std::optional<std::vector<int>> syllables_of_text(std::string_view text);

// Writes the syllables as a PNG; false if the file cannot be written.
bool write_sheet(const std::string& path, const JamoFont& font, const SyllableBitmaps& targets,
                 const std::vector<int>& syllables);

}  // namespace hangul_font
