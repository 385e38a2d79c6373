/*
 * Turns the bytes of a PSF version 1 or 2 font into a PsfFont. parse_psf chooses the version by
 * magic number; each parser checks its header, copies the bitmaps and, if the mode or flags
 * announce a Unicode table, decodes it. The two table encodings become the same list of TableItem,
 * so assign_unicode_table fills the lookup maps for both. The bitmaps must be taken before the
 * table, because their size tells where the table starts. Errors leave through fail as
 * std::runtime_error, and read_psf_file puts the path in front.
 */
#include "psf_font.h"

#include <stdexcept>
#include <string_view>

#include "file_bytes.h"
#include "platform/code_page_437.h"

namespace {

constexpr std::uint8_t psf1_magic[2] = {0x36, 0x04};
constexpr std::uint8_t psf1_mode_512_glyphs = 0x01;
constexpr std::uint8_t psf1_mode_unicode_table = 0x06;  // either "has table" or "has sequences"
constexpr std::uint16_t psf1_sequence_start = 0xFFFE;
constexpr std::uint16_t psf1_glyph_end = 0xFFFF;

constexpr std::uint32_t psf2_magic = 0x864AB572;
constexpr std::uint32_t psf2_header_size = 32;
constexpr std::uint32_t psf2_flag_unicode_table = 0x01;
constexpr std::uint8_t psf2_sequence_start = 0xFE;
constexpr std::uint8_t psf2_glyph_end = 0xFF;

// One item of a Unicode table, the same for both versions once decoded.
struct TableItem {
    enum class Kind { character, sequence_start, glyph_end };
    Kind kind;
    char32_t character = 0;
};

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error("bad PSF font: " + what); }

// The caller makes sure that offset + 3 is inside the bytes. Each byte is widened to 32 unsigned
// bits before the shift, so a top byte of 80h or more does not run into the sign bit of an int.
std::uint32_t read_le32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
           std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

// Moves pos past the character it returns, which is what carries the loop in decode_psf2_table
// forward.
char32_t decode_utf8(std::span<const std::uint8_t> bytes, std::size_t& pos) {
    const std::string_view rest(reinterpret_cast<const char*>(bytes.data()) + pos, bytes.size() - pos);
    const auto next = vga400::first_utf8_char(rest);
    if (!next) fail("invalid UTF-8 in the Unicode table");
    pos += next->length;
    return next->character;
}

// Both decoders stop after the entry of the last glyph; anything behind it is ignored.
std::vector<TableItem> decode_psf1_table(std::span<const std::uint8_t> table, std::uint32_t glyph_count) {
    std::vector<TableItem> items;
    std::uint32_t glyphs_done = 0;
    // The count of finished glyphs ends the loop, not the table size, so a table with too few
    // glyph ends runs into the check below and fails.
    for (std::size_t pos = 0; glyphs_done < glyph_count; pos += 2) {
        if (pos + 2 > table.size()) fail("the Unicode table ends early");
        // Units are 16-bit little-endian: the bytes 41h 00h give 0041h, the letter A.
        const std::uint16_t value = static_cast<std::uint16_t>(table[pos] | table[pos + 1] << 8);
        if (value == psf1_glyph_end) {
            items.push_back({TableItem::Kind::glyph_end});
            ++glyphs_done;
        } else if (value == psf1_sequence_start) {
            items.push_back({TableItem::Kind::sequence_start});
        } else {
            items.push_back({TableItem::Kind::character, value});
        }
    }
    return items;
}

std::vector<TableItem> decode_psf2_table(std::span<const std::uint8_t> table, std::uint32_t glyph_count) {
    std::vector<TableItem> items;
    std::uint32_t glyphs_done = 0;
    std::size_t pos = 0;
    while (glyphs_done < glyph_count) {
        if (pos >= table.size()) fail("the Unicode table ends early");
        // Bytes FEh and FFh never occur in UTF-8, so testing for the markers before decoding
        // cannot mistake part of a character for one.
        if (table[pos] == psf2_glyph_end) {
            items.push_back({TableItem::Kind::glyph_end});
            ++glyphs_done;
            ++pos;
        } else if (table[pos] == psf2_sequence_start) {
            items.push_back({TableItem::Kind::sequence_start});
            ++pos;
        } else {
            items.push_back({TableItem::Kind::character, decode_utf8(table, pos)});
        }
    }
    return items;
}

// A glyph's entry is its single characters, then its sequences, each begun by a
// sequence start and running to the next sequence start or the end of the entry.
void assign_unicode_table(PsfFont& font, const std::vector<TableItem>& items) {
    // Counts the glyph ends passed so far, which is the index of the glyph whose entry is being
    // read.
    std::uint32_t glyph = 0;
    bool in_sequence = false;
    std::u32string sequence;
    auto finish_sequence = [&] {
        // try_emplace keeps the glyph already stored, so the first one listed wins when a later
        // glyph repeats the sequence. The same holds for single characters below. Two sequence
        // starts in a row leave an empty sequence, which is dropped.
        if (!sequence.empty()) font.glyph_of_sequence.try_emplace(sequence, glyph);
        sequence.clear();
    };
    for (const TableItem& item : items) {
        switch (item.kind) {
            case TableItem::Kind::character:
                if (in_sequence)
                    sequence.push_back(item.character);
                else
                    font.glyph_of_character.try_emplace(item.character, glyph);
                break;
            case TableItem::Kind::sequence_start:
                finish_sequence();
                in_sequence = true;
                break;
            case TableItem::Kind::glyph_end:
                // The last sequence of an entry has no end mark of its own, so it must be stored
                // here, before glyph moves on. For the entry "A, start, e, U+0301, end" of glyph
                // 5, A maps to 5 and the pair e, U+0301 maps to 5.
                finish_sequence();
                in_sequence = false;
                ++glyph;
                break;
        }
    }
}

void take_bitmaps(PsfFont& font, std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Widened before multiplying, so that with a 64-bit size_t the product of two 32-bit header
    // fields does not wrap.
    const std::size_t size = std::size_t{font.glyph_count} * font.bytes_per_glyph;
    if (offset + size > bytes.size()) fail("the glyph bitmaps are cut short");
    font.bitmaps.assign(bytes.begin() + offset, bytes.begin() + offset + size);
}

PsfFont parse_psf1(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) fail("the header is cut short");
    const std::uint8_t mode = bytes[2];
    PsfFont font;
    font.width = 8;
    font.height = bytes[3];
    // Rows are 8 pixels wide, one byte each, so the height is also the number of bytes per glyph.
    font.bytes_per_glyph = bytes[3];
    font.glyph_count = (mode & psf1_mode_512_glyphs) ? 512 : 256;
    if (font.height == 0) fail("glyphs of height 0");
    take_bitmaps(font, bytes, 4);
    // Either mode bit is enough. The table follows the bitmaps directly: 256 glyphs of 16 bytes
    // put it at offset 4 + 4096 = 4100.
    if (mode & psf1_mode_unicode_table)
        assign_unicode_table(font, decode_psf1_table(bytes.subspan(4 + font.bitmaps.size()), font.glyph_count));
    return font;
}

PsfFont parse_psf2(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < psf2_header_size) fail("the header is cut short");
    const std::uint32_t header_size = read_le32(bytes, 8);
    const std::uint32_t flags = read_le32(bytes, 12);
    PsfFont font;
    font.glyph_count = read_le32(bytes, 16);
    font.bytes_per_glyph = read_le32(bytes, 20);
    font.height = read_le32(bytes, 24);
    font.width = read_le32(bytes, 28);
    // The bitmaps start at header_size, so a header longer than 32 bytes is accepted and its extra
    // fields are skipped.
    if (header_size < psf2_header_size || header_size > bytes.size()) fail("bad header size");
    // Each row is padded to whole bytes: 9x16 needs 2 bytes a row and 32 a glyph. The limits of
    // 256 are tested first and keep the product at 8192 or less.
    if (font.width == 0 || font.height == 0 || font.width > 256 || font.height > 256 ||
        font.bytes_per_glyph != font.height * ((font.width + 7) / 8))
        fail("glyph size does not match its width and height");
    take_bitmaps(font, bytes, header_size);
    if (flags & psf2_flag_unicode_table)
        assign_unicode_table(font,
                             decode_psf2_table(bytes.subspan(header_size + font.bitmaps.size()), font.glyph_count));
    return font;
}

}  // namespace

PsfFont parse_psf(std::span<const std::uint8_t> bytes) {
    // The size tests come first so that the magic number is read only when its bytes are there.
    if (bytes.size() >= 2 && bytes[0] == psf1_magic[0] && bytes[1] == psf1_magic[1]) return parse_psf1(bytes);
    if (bytes.size() >= 4 && read_le32(bytes, 0) == psf2_magic) return parse_psf2(bytes);
    fail("unknown magic number");
}

PsfFont read_psf_file(const std::string& path) {
    // Read outside the try block, so an error from reading the file passes on without the path
    // being added here.
    const std::vector<std::uint8_t> bytes = read_gzip_file_bytes(path);
    try {
        return parse_psf(bytes);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

// Returns a view into font.bitmaps, valid only while the font lives and its bitmaps stay
// unchanged. The glyph must be below glyph_count.
std::span<const std::uint8_t> glyph_bitmap(const PsfFont& font, std::uint32_t glyph) {
    return std::span<const std::uint8_t>(font.bitmaps)
        .subspan(std::size_t{glyph} * font.bytes_per_glyph, font.bytes_per_glyph);
}

// Looks only at single characters. A character listed only within sequences, or any character in a
// font without a table, gives nullopt.
std::optional<std::uint32_t> find_glyph(const PsfFont& font, char32_t character) {
    const auto found = font.glyph_of_character.find(character);
    if (found == font.glyph_of_character.end()) return std::nullopt;
    return found->second;
}
