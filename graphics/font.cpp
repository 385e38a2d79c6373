// The font tables, their loader and the glyph styles.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/graphics.h"
#include "platform/runtime.h"

std::int8_t first[8][20][32];
std::int8_t mid[4][22][32];
std::int8_t endtable[4][28][32];
std::int8_t english[256][16];

namespace {

constexpr std::int16_t kLatinGlyphBytes = 16;
constexpr std::int16_t kHangulGlyphBytes = 32;

std::FILE* open_font(const char* name) {
    std::FILE* stream = fopen_regular_file(name, "rb");
    if (!stream) {
        std::printf("Font file not found\n");
        std::exit(0);
    }
    return stream;
}

// Reads as much of the table as the file holds, byte for byte; what the
// file does not reach keeps its value.
void read_table(void* table, std::size_t bytes, std::FILE* stream) {
    [[maybe_unused]] std::size_t got = std::fread(table, 1, bytes, stream);
}

// Every pixel one column right or left within its byte. Bit 7 comes in
// clear on the right shift: a set bit there would be the glyph's own pixel,
// which the final XOR removes either way.
std::uint8_t shifted_right(std::uint8_t byte) { return static_cast<std::uint8_t>(byte >> 1); }
std::uint8_t shifted_left(std::uint8_t byte) { return static_cast<std::uint8_t>(byte << 1); }

// The glyph a style works on: 16 bytes one a row, or else two a row, never
// more bytes than the caller gave nor than a 16x16 glyph holds.
struct StyledGlyph {
    std::int16_t bytes;
    std::int16_t row_bytes;
};

StyledGlyph styled_glyph(std::int16_t chars) {
    if (chars == kLatinGlyphBytes) return {kLatinGlyphBytes, 1};
    return {std::clamp<std::int16_t>(chars, 0, kHangulGlyphBytes), 2};
}

}  // namespace

void read_font() {
    std::FILE* hangul = open_font("hangul.fnt");
    read_table(first, sizeof first, hangul);
    read_table(mid, sizeof mid, hangul);
    read_table(endtable, sizeof endtable, hangul);
    std::fclose(hangul);

    std::FILE* latin = open_font("english.fnt");
    read_table(english, sizeof english, latin);
    std::fclose(latin);
}

void or_image(const std::int8_t* src, std::int8_t* dest, std::int16_t lens) {
    for (std::int16_t i = 0; i < lens; ++i) dest[i] = static_cast<std::int8_t>(dest[i] | src[i]);
}

void convert1(std::uint8_t* dest, std::int16_t chars) {
    for (std::int16_t i = 0; i < chars; ++i) dest[i] = static_cast<std::uint8_t>(~dest[i]);
}

void convert2(std::uint8_t* dest, std::int16_t chars) {
    const auto [bytes, row] = styled_glyph(chars);
    std::uint8_t temp[kHangulGlyphBytes];
    std::memcpy(temp, dest, static_cast<std::size_t>(bytes));

    for (int i = 0; i < bytes; ++i) dest[i] |= shifted_right(temp[i]) | shifted_left(temp[i]);
    for (int i = 0; i + row < bytes; ++i) dest[i + row] |= temp[i];
    for (int i = row; i < bytes; ++i) dest[i - row] |= temp[i];
    for (int i = 0; i < bytes; ++i) dest[i] ^= temp[i];
}

void convert3(std::uint8_t* dest, std::int16_t chars) {
    const auto [bytes, row] = styled_glyph(chars);
    std::uint8_t temp[kHangulGlyphBytes];
    std::memcpy(temp, dest, static_cast<std::size_t>(bytes));

    for (int i = 0; i < bytes; ++i) dest[i] |= shifted_right(temp[i]);
    for (int i = 0; i + row < bytes; ++i) dest[i + row] |= temp[i];
    for (int i = 0; i < bytes; ++i) dest[i] ^= temp[i];
}
