/*
 * Turns UTF-8 text into syllable numbers and paints such a list as a comparison picture. The list
 * from syllables_of_text has the form write_sheet takes, with no_syllable leaving both the
 * composed cell and the source cell blank. write_sheet sizes one frame for the whole list, draws
 * into it cell by cell and hands it to the PNG writer.
 */
#include "sheet.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/code_page_437.h"
#include "platform/png_file.h"

namespace hangul_font {

namespace {

constexpr int scale = 2;  // screen pixels a glyph pixel
constexpr int cell = 18;  // glyph pixels a cell, with a margin
constexpr std::uint8_t paper = 255;
constexpr std::uint8_t ink = 0;
constexpr std::uint8_t source_ink = 140;

// The three shades as 6-bit greys: black ink, the source's grey, white paper.
vga400::Frame blank_sheet(int width, int height) {
    vga400::Frame sheet{width, height, std::vector<std::uint8_t>(std::size_t(width) * height, paper), {}};
    // The pixel bytes are palette indexes, so the shade constants name the entries to fill; three
    // equal components make a grey.
    for (const auto& [index, grey] : {std::pair{ink, 0}, std::pair{source_ink, 35}, std::pair{paper, 63}})
        std::fill_n(sheet.palette.begin() + index * 3, 3, static_cast<std::uint8_t>(grey));
    return sheet;
}

// Sets only the glyph's own pixels and does no clipping: the caller must leave room for the scaled
// glyph right of and below x, y.
void draw(vga400::Frame& sheet, const Glyph& glyph, int x, int y, std::uint8_t shade) {
    for (int row = 0; row < glyph_rows; ++row)
        for (int column = 0; column < glyph_columns; ++column)
            if (pixel(glyph, row, column))
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        sheet.pixels[std::size_t(y + row * scale + dy) * sheet.width + x + column * scale + dx] = shade;
}

}  // namespace

std::optional<std::vector<int>> syllables_of_text(std::string_view text) {
    std::vector<int> syllables;
    while (!text.empty()) {
        const auto next = vga400::first_utf8_char(text);
        if (!next) return std::nullopt;
        const char32_t c = next->character;
        const bool hangul = c >= first_syllable && c < first_syllable + syllable_count;
        syllables.push_back(hangul ? static_cast<int>(c - first_syllable) : no_syllable);
        text.remove_prefix(next->length);
    }
    return syllables;
}

bool write_sheet(const std::string& path, const JamoFont& font, const SyllableBitmaps& targets,
                 const std::vector<int>& syllables) {
    const int count = static_cast<int>(syllables.size());
    // Rounds up, so 51 syllables take 2 lines; an empty list still gets one blank cell, which
    // keeps the picture from having zero size.
    const int lines = count == 0 ? 1 : (count + sheet_columns - 1) / sheet_columns;
    const int columns = std::min(count == 0 ? 1 : count, sheet_columns);
    const int step = cell * scale;
    vga400::Frame sheet = blank_sheet(columns * step, 2 * lines * step);
    for (int i = 0; i < count; ++i) {
        const int n = syllables[i];
        if (n == no_syllable) continue;
        const int x = i % sheet_columns * step + scale;
        // Each line takes two rows of cells. With a step of 36, index 51 lands at x = 38, y = 74,
        // and its source drawing at y = 110.
        const int y = 2 * (i / sheet_columns) * step + scale;
        draw(sheet, compose(font, syllable_parts(n)), x, y, ink);
        draw(sheet, targets[n], x, y + step, source_ink);
    }
    return vga400::write_png(path, sheet);
}

}  // namespace hangul_font
