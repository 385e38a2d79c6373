#pragma once

// The built hangul.fnt, read the way the library reads it and composed the
// way the text output composes a syllable, and the source font's own drawing
// of every syllable. Nothing of the font tool is used here.

#include <iconv.h>

#include <array>
#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "johab_syllable.h"

namespace font_check {

constexpr int syllables = 11172;
constexpr std::size_t first_offset = 0;
constexpr std::size_t mid_offset = 5120;
constexpr std::size_t endtable_offset = 7936;

using Bitmap = std::array<std::uint8_t, 32>;

// Unicode syllable number n (from U+AC00) to its 32 bytes in the source
// font; a syllable that the file lacks stays empty.
inline std::vector<Bitmap> source_syllables(const std::string& path) {
    std::vector<Bitmap> bitmaps(syllables);
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 5 + 64 || line[4] != ':') continue;
        const long code = std::stol(line.substr(0, 4), nullptr, 16);
        if (code < 0xAC00 || code >= 0xAC00 + syllables) continue;
        Bitmap& bitmap = bitmaps[code - 0xAC00];
        for (int i = 0; i < 32; ++i)
            bitmap[i] = static_cast<std::uint8_t>(std::stoi(line.substr(5 + 2 * i, 2), nullptr, 16));
    }
    return bitmaps;
}

// Syllable L, V, T as the text output draws it: Johab code, fields, glyph
// indexes and sets, then first OR mid OR endtable.
inline Bitmap compose(const std::vector<std::uint8_t>& font, int L, int V, int T) {
    const auto s = johab::select(johab::fields_of(johab::code_of(L, V, T)));
    Bitmap glyph{};
    const auto add = [&](std::size_t offset) {
        for (int i = 0; i < 32; ++i) glyph[i] |= font[offset + i];
    };
    if (s.h1 != 0) add(first_offset + 640 * s.t1 + 32 * s.h1);
    if (s.h2 != 0) add(mid_offset + 704 * s.t2 + 32 * s.h2);
    if (s.h3 != 0) add(endtable_offset + 896 * s.t3 + 32 * s.h3);
    return glyph;
}

inline Bitmap compose(const std::vector<std::uint8_t>& font, int n) {
    return compose(font, n / (21 * 28), n / 28 % 21, n % 28);
}

inline int distance(const Bitmap& a, const Bitmap& b) {
    int wrong = 0;
    for (int i = 0; i < 32; ++i) wrong += std::popcount(static_cast<std::uint8_t>(a[i] ^ b[i]));
    return wrong;
}

// Whether the glyph is strictly nearer to syllable n's source drawing than to any other's.
inline bool reads_as(const Bitmap& glyph, int n, const std::vector<Bitmap>& source) {
    const int own = distance(glyph, source[n]);
    for (int m = 0; m < syllables; ++m)
        if (m != n && distance(glyph, source[m]) <= own) return false;
    return true;
}

// The syllable numbers of KS X 1001, decoded from every two-byte code of its
// Hangul rows in EUC-KR.
inline std::vector<int> ks_x_1001_syllables() {
    std::vector<int> numbers;
    const iconv_t converter = iconv_open("UTF-16LE", "EUC-KR");
    if (converter == reinterpret_cast<iconv_t>(-1)) return numbers;
    for (int lead = 0xB0; lead <= 0xC8; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            unsigned char out[2] = {};
            char* in_at = in;
            char* out_at = reinterpret_cast<char*>(out);
            std::size_t in_left = 2;
            std::size_t out_left = 2;
            if (iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) continue;
            const int code = out[0] | out[1] << 8;
            if (out_left == 0 && code >= 0xAC00 && code < 0xAC00 + syllables) numbers.push_back(code - 0xAC00);
        }
    iconv_close(converter);
    return numbers;
}

}  // namespace font_check
