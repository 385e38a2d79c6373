/*
 * Flattens the glyphs in code order into one block of bytes, reserved at its full size beforehand,
 * and writes that block out.
 */
#include "font_file.h"

#include "byte_file.h"

std::vector<std::uint8_t> font_file_bytes(const LatinFont& font) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(font.glyphs.size() * sizeof(Glyph8x16));
    for (const Glyph8x16& glyph : font.glyphs) bytes.insert(bytes.end(), glyph.begin(), glyph.end());
    return bytes;
}

void write_font_file(const std::string& path, const LatinFont& font) {
    vga400::write_byte_file(path, font_file_bytes(font));
}
