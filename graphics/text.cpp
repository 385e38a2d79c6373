// Hangul (Johab) and Latin text at the text cursor.
#include <cstring>

#include "graphics/graphics.h"
#include "graphics/hangul_tables.h"

std::int16_t _x = 0;
std::int16_t _y = 0;
std::int8_t han_mem[32];
std::int8_t eng_mem[16];

namespace {

constexpr std::int16_t kHangulGlyphBytes = 32;
constexpr std::int16_t kLatinGlyphBytes = 16;
constexpr std::int16_t kHangulWidth = 16;
constexpr std::int16_t kLatinWidth = 8;

enum JohabField { kInitial = 0, kMedial = 1, kFinal = 2 };

// Glyph index of a Johab field value; a value outside 0..31 is no field
// and stands for an absent part.
int glyph_index(JohabField field, std::int8_t value) {
    if (value < 0 || value > 31) return 0;
    return hantable[field][value];
}

void apply_style(std::int16_t f, std::int8_t* glyph, std::int16_t chars) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(glyph);
    switch (f) {
        case 1: convert1(bytes, chars); break;
        case 2: convert2(bytes, chars); break;
        case 3: convert3(bytes, chars); break;
        default: break;
    }
}

}  // namespace

void htextxy(std::int8_t cho, std::int8_t jung, std::int8_t jong, std::int16_t f, std::int8_t color,
             std::uint16_t vesg) {
    const int h1 = glyph_index(kInitial, cho);
    const int h2 = glyph_index(kMedial, jung);
    const int h3 = glyph_index(kFinal, jong);
    const int t1 = initial_set(h2, h3);
    const int t2 = medial_set(h1, h3);
    const int t3 = final_set(h2);

    if (h1 != 0)
        std::memcpy(han_mem, first[t1][h1], kHangulGlyphBytes);
    else
        std::memset(han_mem, 0, kHangulGlyphBytes);
    if (h2 != 0) or_image(mid[t2][h2], han_mem, kHangulGlyphBytes);
    if (h3 != 0) or_image(endtable[t3][h3], han_mem, kHangulGlyphBytes);

    apply_style(f, han_mem, kHangulGlyphBytes);
    put16_16(static_cast<std::uint16_t>(_x), _y, han_mem, static_cast<std::uint8_t>(color), vesg);
    _x = static_cast<std::int16_t>(_x + kHangulWidth);
}

// A code 80h..FFh, which the string walk never passes here, draws its own
// glyph of the 256 that the font holds.
void textxy(std::int8_t text, std::int16_t f, std::int8_t color, std::uint16_t vesg) {
    std::memmove(eng_mem, english[static_cast<std::uint8_t>(text)], kLatinGlyphBytes);
    apply_style(f, eng_mem, kLatinGlyphBytes);
    put8_16(static_cast<std::uint16_t>(_x), _y, eng_mem, static_cast<std::uint8_t>(color), vesg);
    _x = static_cast<std::int16_t>(_x + kLatinWidth);
}

// Walks the string: a byte 80h..FFh and the byte after it, whatever it is,
// make one Johab code (bit 15 set, then three 5-bit fields); any other byte
// is one Latin character. The length is taken anew before each character.
void graphputs(std::int16_t x, std::int16_t y, std::int16_t f, std::int8_t color, const char* st, std::uint16_t vesg) {
    _x = x;
    _y = y;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(st);
    // The position is wider than the 16-bit length, so that a code whose
    // second byte is the NUL at position 32767 cannot wrap it round.
    for (std::int32_t i = 0; i < static_cast<std::int16_t>(std::strlen(st)); ++i) {
        const std::uint8_t data1 = bytes[i];
        if (data1 > 0x7F) {
            ++i;
            const std::uint8_t data2 = bytes[i];
            const auto cho = static_cast<std::int8_t>((data1 & 0x7C) >> 2);
            const auto jung = static_cast<std::int8_t>(((data1 & 0x03) << 3) + (data2 >> 5));
            const auto jong = static_cast<std::int8_t>(data2 & 0x1F);
            htextxy(cho, jung, jong, f, color, vesg);
        } else {
            textxy(static_cast<std::int8_t>(data1), f, color, vesg);
        }
    }
}
