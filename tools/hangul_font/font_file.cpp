/*
 * Turns a font into its file image and back, and moves that image to and from disk. One traversal
 * of the three tables serves both directions, so writing and reading agree on the glyph order. The
 * functions that take a path turn the runtime errors of the byte file helpers into a plain failure
 * result.
 */
#include "font_file.h"

#include <stdexcept>

#include "byte_file.h"

namespace hangul_font {

namespace {

// Calls visit(glyph) for every glyph in file order.
template <typename Font, typename Visit>
void for_each_glyph(Font& font, Visit visit) {
    // Font is deduced as const when writing and as mutable when reading, so the same loops hand
    // out glyphs to read or to fill.
    for (auto& set : font.first)
        for (auto& glyph : set) visit(glyph);
    for (auto& set : font.mid)
        for (auto& glyph : set) visit(glyph);
    for (auto& set : font.endtable)
        for (auto& glyph : set) visit(glyph);
}

}  // namespace

std::vector<std::uint8_t> font_file_bytes(const JamoFont& font) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(font_file_size);
    for_each_glyph(font, [&](const Glyph& glyph) {
        for (const std::uint16_t row : glyph) {
            bytes.push_back(static_cast<std::uint8_t>(row >> 8));
            bytes.push_back(static_cast<std::uint8_t>(row & 0xFF));
        }
    });
    return bytes;
}

std::optional<JamoFont> font_from_bytes(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() != font_file_size) return std::nullopt;
    JamoFont font;
    std::size_t at = 0;
    for_each_glyph(font, [&](Glyph& glyph) {
        for (std::uint16_t& row : glyph) {
            // The high byte comes first, so 12h 34h gives the row 1234h. The size check above
            // keeps at + 1 within the bytes.
            row = static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
            at += 2;
        }
    });
    return font;
}

bool write_font_file(const std::string& path, const JamoFont& font) {
    try {
        vga400::write_byte_file(path, font_file_bytes(font));
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::optional<JamoFont> read_font_file(const std::string& path) {
    try {
        return font_from_bytes(vga400::read_file_bytes(path));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace hangul_font
