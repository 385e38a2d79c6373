/*
 * Scans the font file line by line, keeps the lines whose code is a Hangul syllable and stores
 * each bitmap at its syllable number. Both the code and the bitmap rows go through parse_hex,
 * which accepts a field only as a whole. A result is returned only once every syllable has been
 * seen.
 */
#include "unifont_hex.h"

#include <charconv>
#include <fstream>

#include "syllable.h"

namespace hangul_font {

namespace {

constexpr int hex_digits_per_row = 4;

std::optional<std::uint32_t> parse_hex(std::string_view digits) {
    std::uint32_t value = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops quietly at the first character that is not a digit, so the end must be
    // checked too; an empty field fails by the error code.
    if (failure != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Glyph> parse_hex_glyph(std::string_view digits) {
    if (digits.size() != glyph_rows * hex_digits_per_row) return std::nullopt;
    Glyph glyph{};
    for (int row = 0; row < glyph_rows; ++row) {
        const auto value = parse_hex(digits.substr(row * hex_digits_per_row, hex_digits_per_row));
        if (!value) return std::nullopt;
        glyph[row] = static_cast<std::uint16_t>(*value);
    }
    return glyph;
}

std::optional<SyllableBitmaps> read_syllable_bitmaps(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    SyllableBitmaps bitmaps(syllable_count);
    std::vector<bool> found(syllable_count, false);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const auto code = parse_hex(std::string_view(line).substr(0, colon));
        // Tested before the bitmap is parsed, so glyphs of other sizes for other characters cause
        // no error.
        if (!code || *code < first_syllable || *code >= first_syllable + syllable_count) continue;
        const auto glyph = parse_hex_glyph(std::string_view(line).substr(colon + 1));
        if (!glyph) {
            error = "no 16x16 glyph for syllable " + line.substr(0, colon);
            return std::nullopt;
        }
        const auto n = static_cast<int>(*code - first_syllable);
        // If a code occurs twice, the later line wins.
        bitmaps[n] = *glyph;
        found[n] = true;
    }
    // The bitmaps start out blank, so without `found` a missing syllable would pass for an empty
    // drawing.
    for (int n = 0; n < syllable_count; ++n) {
        if (!found[n]) {
            error = "syllable number " + std::to_string(n) + " missing in " + path;
            return std::nullopt;
        }
    }
    return bitmaps;
}

}  // namespace hangul_font
