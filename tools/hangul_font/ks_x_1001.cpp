/*
 * Marks the syllables that EUC-KR can encode by converting each two-byte code of the Hangul rows
 * with iconv and noting which syllable comes out. One converter serves the whole loop and is
 * closed after it.
 */
#include "ks_x_1001.h"

#include <iconv.h>

#include <bit>
#include <cstddef>

#include "syllable.h"

namespace hangul_font {

namespace {

// The Hangul rows of KS X 1001 in EUC-KR: lead bytes B0h..C8h, trail bytes A1h..FEh.
constexpr int first_lead = 0xB0;
constexpr int last_lead = 0xC8;
constexpr int first_trail = 0xA1;
constexpr int last_trail = 0xFE;

// The character of one EUC-KR code, or 0 when it has none.
char32_t decode(iconv_t converter, int lead, int trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char32_t out = 0;
    char* in_at = in;
    auto* out_at = reinterpret_cast<char*>(&out);
    std::size_t in_left = sizeof in;
    std::size_t out_left = sizeof out;
    // Puts the shared converter back into its initial state, so an earlier failed code cannot
    // affect this one.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) return 0;
    return out_left == 0 ? out : 0;
}

}  // namespace

std::vector<bool> ks_x_1001_syllables() {
    // The byte order is named to match the machine, so the converted bytes can be read directly as
    // a char32_t.
    const iconv_t converter =
        iconv_open(std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE", "EUC-KR");
    if (converter == reinterpret_cast<iconv_t>(-1)) return {};
    std::vector<bool> member(syllable_count, false);
    for (int lead = first_lead; lead <= last_lead; ++lead)
        for (int trail = first_trail; trail <= last_trail; ++trail) {
            const char32_t c = decode(converter, lead, trail);
            // The 0 that decode returns for a failed code falls below this range and marks
            // nothing.
            if (c >= first_syllable && c < first_syllable + syllable_count) member[c - first_syllable] = true;
        }
    iconv_close(converter);
    return member;
}

}  // namespace hangul_font
