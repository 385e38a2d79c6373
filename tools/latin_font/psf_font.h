#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A console bitmap font (PSF version 1 or 2) with its Unicode table.
struct PsfFont {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bytes_per_glyph = 0;
    std::uint32_t glyph_count = 0;
    std::vector<std::uint8_t> bitmaps;  // glyph_count glyphs of bytes_per_glyph bytes
    // The first glyph that the table lists for a single character.
    std::map<char32_t, std::uint32_t> glyph_of_character;
    // Glyphs listed for sequences of characters, such as a letter and combining marks.
    std::map<std::u32string, std::uint32_t> glyph_of_sequence;
};

// Both throw std::runtime_error on a malformed font.
PsfFont parse_psf(std::span<const std::uint8_t> bytes);
PsfFont read_psf_file(const std::string& path);  // the file may be gzip-compressed

std::span<const std::uint8_t> glyph_bitmap(const PsfFont& font, std::uint32_t glyph);
std::optional<std::uint32_t> find_glyph(const PsfFont& font, char32_t character);
