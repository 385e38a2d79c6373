// The console font reader on small fonts built here, in both format versions.

#include "psf_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A glyph of 8x4 and its Unicode table entry: single characters, then sequences.
struct FixtureGlyph {
    // One byte a row, the leftmost pixel in the top bit, so a glyph takes 4 bytes.
    std::array<std::uint8_t, 4> rows;
    std::u32string characters;
    // These come after the single characters because, in the table, everything behind a sequence
    // mark belongs to a sequence.
    std::vector<std::u32string> sequences;
};

// 'A' is listed twice: the first glyph that lists a character is the one taken.
const std::vector<FixtureGlyph> fixture = {
    {{0x18, 0x24, 0x7E, 0x42}, U"A", {}},
    {{0x81, 0x42, 0x24, 0x18}, U"éΩ", {U"e\u0301", U"E\u0301\u0302"}},
    {{0xFF, 0x00, 0xFF, 0x00}, U"☺A", {}},
};

// Covers characters up to FFFFh, which is enough for the fixture. U+00E9 gives C3h A9h, and U+263A
// gives E2h 98h BAh.
void append_utf8(Bytes& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<std::uint8_t>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<std::uint8_t>(0xC0 | c >> 6));
        out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<std::uint8_t>(0xE0 | c >> 12));
        out.push_back(static_cast<std::uint8_t>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    }
}

// Lowest byte first, so 32 in four bytes is 20h 00h 00h 00h.
void append_le(Bytes& out, std::uint32_t value, int byte_count) {
    for (int i = 0; i < byte_count; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

Bytes psf2_bytes(const std::vector<FixtureGlyph>& glyphs) {
    // The magic number of version 2. With the seven fields of four bytes after it, the header
    // takes 4 + 28 = 32 bytes, as its own second field says.
    Bytes out = {0x72, 0xB5, 0x4A, 0x86};
    for (std::uint32_t field : {0u, 32u, 1u, static_cast<std::uint32_t>(glyphs.size()), 4u, 4u, 8u})
        append_le(out, field, 4);  // version, header size, flags, length, glyph size, height, width
    for (const FixtureGlyph& glyph : glyphs) out.insert(out.end(), glyph.rows.begin(), glyph.rows.end());
    for (const FixtureGlyph& glyph : glyphs) {
        for (char32_t c : glyph.characters) append_utf8(out, c);
        for (const std::u32string& sequence : glyph.sequences) {
            // FEh opens a sequence and FFh ends a glyph's entry. Neither byte occurs in UTF-8, so
            // a reader can tell them from characters.
            out.push_back(0xFE);
            for (char32_t c : sequence) append_utf8(out, c);
        }
        out.push_back(0xFF);
    }
    return out;
}

// Version 1 always has 256 (or 512) glyphs: the fixture, then blank glyphs without characters.
Bytes psf1_bytes(const std::vector<FixtureGlyph>& glyphs) {
    Bytes out = {0x36, 0x04, 0x02, 4};  // mode: 256 glyphs with a Unicode table; 4 bytes a glyph
    for (const FixtureGlyph& glyph : glyphs) out.insert(out.end(), glyph.rows.begin(), glyph.rows.end());
    // Fills the bitmaps up to 256 glyphs, which puts the table at 4 + 1024 = 1028, where a reader
    // expects it from the header.
    out.resize(4 + 256 * 4, 0);
    for (const FixtureGlyph& glyph : glyphs) {
        // Version 1 stores each character as one 16-bit value, so the fixture must keep to
        // characters below 10000h.
        for (char32_t c : glyph.characters) append_le(out, c, 2);
        for (const std::u32string& sequence : glyph.sequences) {
            append_le(out, 0xFFFE, 2);
            for (char32_t c : sequence) append_le(out, c, 2);
        }
        append_le(out, 0xFFFF, 2);
    }
    // A glyph without characters still needs its end mark; the three fixture glyphs leave 253 of
    // them to write.
    for (std::size_t i = glyphs.size(); i < 256; ++i) append_le(out, 0xFFFF, 2);
    return out;
}

// Shared by both versions and the gzip file. It leaves glyph_count alone, because version 1 pads
// the fixture to 256 glyphs.
void expect_fixture_font(const PsfFont& font) {
    EXPECT_EQ(font.width, 8u);
    EXPECT_EQ(font.height, 4u);
    EXPECT_EQ(font.bytes_per_glyph, 4u);
    for (std::uint32_t glyph = 0; glyph < fixture.size(); ++glyph) {
        const std::span<const std::uint8_t> bitmap = glyph_bitmap(font, glyph);
        EXPECT_EQ(Bytes(bitmap.begin(), bitmap.end()), Bytes(fixture[glyph].rows.begin(), fixture[glyph].rows.end()));
    }
    EXPECT_EQ(find_glyph(font, U'A'), 0u);
    EXPECT_EQ(find_glyph(font, U'é'), 1u);
    EXPECT_EQ(find_glyph(font, U'Ω'), 1u);
    EXPECT_EQ(find_glyph(font, U'☺'), 2u);
    // Characters that appear only inside a sequence do not stand for a glyph alone.
    EXPECT_EQ(find_glyph(font, U'e'), std::nullopt);
    EXPECT_EQ(find_glyph(font, U'\u0301'), std::nullopt);
    const std::map<std::u32string, std::uint32_t> sequences = {{U"e\u0301", 1}, {U"E\u0301\u0302", 1}};
    // The whole map is compared, so a sequence too many fails as well as one that is missing.
    EXPECT_EQ(font.glyph_of_sequence, sequences);
}

TEST(PsfFont, Version2GivesGlyphsCharactersAndSequences) { expect_fixture_font(parse_psf(psf2_bytes(fixture))); }

TEST(PsfFont, Version1GivesGlyphsCharactersAndSequences) {
    const PsfFont font = parse_psf(psf1_bytes(fixture));
    EXPECT_EQ(font.glyph_count, 256u);
    expect_fixture_font(font);
}

TEST(PsfFont, ReadsAGzipFile) {
    const std::filesystem::path path = std::filesystem::path(VGA400_BINARY_DIR) / "tests/latin_font/fixture.psf.gz";
    const Bytes bytes = psf2_bytes(fixture);
    gzFile out = gzopen(path.string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
    // Closing writes out the rest of the compressed data, so it has to happen before the file is
    // read back.
    gzclose(out);
    expect_fixture_font(read_psf_file(path.string()));
    std::filesystem::remove(path);
}

TEST(PsfFont, RejectsMalformedFonts) {
    const Bytes psf2 = psf2_bytes(fixture);
    const Bytes psf1 = psf1_bytes(fixture);
    // Where the version 2 table starts: 32 bytes of header and 3 glyphs of 4 bytes, so 44.
    const std::size_t psf2_table = 32 + fixture.size() * 4;
    struct Case {
        const char* name;
        std::function<void(Bytes&)> spoil;
        const Bytes& font;
    };
    // Each case breaks one thing in a good font. Cutting at 43 bytes takes the last byte of the
    // last bitmap. Dropping the final byte, or two in version 1, takes the last glyph's end mark.
    // Byte 20 is the low byte of the glyph size, and 5 does not fit 4 rows of one byte.
    const Case cases[] = {
        {"unknown magic", [](Bytes& b) { b[0] = 0x37; }, psf2},
        {"version 2 bitmaps cut short", [&](Bytes& b) { b.resize(psf2_table - 1); }, psf2},
        {"version 2 table ends early", [](Bytes& b) { b.pop_back(); }, psf2},
        {"stray UTF-8 continuation byte", [&](Bytes& b) { b[psf2_table] = 0x80; }, psf2},
        {"glyph size not matching width and height", [](Bytes& b) { b[20] = 5; }, psf2},
        {"version 1 table ends early", [](Bytes& b) { b.erase(b.end() - 2, b.end()); }, psf1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The font is copied first, so the damage done by one case does not reach the next.
        Bytes spoilt = c.font;
        c.spoil(spoilt);
        EXPECT_THROW(parse_psf(spoilt), std::runtime_error);
    }
}

}  // namespace
