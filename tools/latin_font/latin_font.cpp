/*
 * Picks one bitmap for each code page 437 code from an ordered list of fonts. combine_latin_font
 * checks the font sizes, then has find_code_glyph walk the fonts for each code and end at the
 * hand-drawn set. The size check has to come first, because glyph_from_font relies on it when it
 * copies a bitmap into a fixed 8x16 array.
 */
#include "latin_font.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/code_page_437.h"
#include "hand_drawn_glyphs.h"

namespace {

std::optional<Glyph8x16> glyph_from_font(const PsfFont& font, char32_t character) {
    const std::optional<std::uint32_t> glyph = find_glyph(font, character);
    if (!glyph) return std::nullopt;
    Glyph8x16 rows;
    const std::span<const std::uint8_t> bitmap = glyph_bitmap(font, *glyph);
    std::copy(bitmap.begin(), bitmap.end(), rows.begin());
    return rows;
}

struct FoundGlyph {
    Glyph8x16 rows;
    std::size_t source;
};

std::optional<FoundGlyph> find_code_glyph(std::span<const PsfFont> fonts_by_preference, char32_t character) {
    for (std::size_t source = 0; source < fonts_by_preference.size(); ++source)
        if (const std::optional<Glyph8x16> rows = glyph_from_font(fonts_by_preference[source], character))
            return FoundGlyph{*rows, source};
    // Index fonts_by_preference.size(), one past the last font, marks a hand-drawn glyph;
    // print_summary in main.cpp counts by it.
    if (const std::optional<Glyph8x16> rows = hand_drawn_glyph(character))
        return FoundGlyph{*rows, fonts_by_preference.size()};
    return std::nullopt;
}

std::string hex_code(std::size_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "%02zXh", code);
    return text;
}

}  // namespace

LatinFont combine_latin_font(std::span<const PsfFont> fonts_by_preference) {
    for (const PsfFont& font : fonts_by_preference)
        if (font.width != 8 || font.height != 16) throw std::runtime_error("a source font is not 8x16");

    LatinFont latin;
    std::string missing;
    for (std::size_t code = 0; code < vga400::code_page_437.size(); ++code) {
        const std::optional<FoundGlyph> found = find_code_glyph(fonts_by_preference, vga400::code_page_437[code]);
        if (!found) {
            // Missing codes are gathered instead of thrown one at a time, so a single run names
            // them all, as in " 80h 9Bh".
            missing += " " + hex_code(code);
            continue;
        }
        latin.glyphs[code] = found->rows;
        latin.source[code] = found->source;
    }
    if (!missing.empty()) throw std::runtime_error("no glyph for the codes" + missing);
    return latin;
}
