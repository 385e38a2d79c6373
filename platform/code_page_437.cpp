/*
 * Converts between Unicode characters and the PC's single-byte codes, and decodes the UTF-8 that
 * typed text arrives in. first_utf8_char() yields a character and its byte length;
 * code_page_437_code() takes such a character and finds its code by searching the table that also
 * serves the opposite direction.
 */
#include "platform/code_page_437.h"

namespace vga400 {

// The position is the code, so the order must not change: each pair of lines holds the 16 codes
// that start at the value in its comment.
const std::array<char32_t, 256> code_page_437 = {
    /* 00 */ U'\0', U'☺', U'☻', U'♥', U'♦',  U'♣', U'♠', U'•',
    U'◘',           U'○', U'◙', U'♂', U'♀',  U'♪', U'♫', U'☼',
    /* 10 */ U'►',  U'◄', U'↕', U'‼', U'¶',  U'§', U'▬', U'↨',
    U'↑',           U'↓', U'→', U'←', U'∟',  U'↔', U'▲', U'▼',
    /* 20 */ U' ',  U'!', U'"', U'#', U'$',  U'%', U'&', U'\'',
    U'(',           U')', U'*', U'+', U',',  U'-', U'.', U'/',
    /* 30 */ U'0',  U'1', U'2', U'3', U'4',  U'5', U'6', U'7',
    U'8',           U'9', U':', U';', U'<',  U'=', U'>', U'?',
    /* 40 */ U'@',  U'A', U'B', U'C', U'D',  U'E', U'F', U'G',
    U'H',           U'I', U'J', U'K', U'L',  U'M', U'N', U'O',
    /* 50 */ U'P',  U'Q', U'R', U'S', U'T',  U'U', U'V', U'W',
    U'X',           U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    /* 60 */ U'`',  U'a', U'b', U'c', U'd',  U'e', U'f', U'g',
    U'h',           U'i', U'j', U'k', U'l',  U'm', U'n', U'o',
    /* 70 */ U'p',  U'q', U'r', U's', U't',  U'u', U'v', U'w',
    U'x',           U'y', U'z', U'{', U'|',  U'}', U'~', U'⌂',
    /* 80 */ U'Ç',  U'ü', U'é', U'â', U'ä',  U'à', U'å', U'ç',
    U'ê',           U'ë', U'è', U'ï', U'î',  U'ì', U'Ä', U'Å',
    /* 90 */ U'É',  U'æ', U'Æ', U'ô', U'ö',  U'ò', U'û', U'ù',
    U'ÿ',           U'Ö', U'Ü', U'¢', U'£',  U'¥', U'₧', U'ƒ',
    /* A0 */ U'á',  U'í', U'ó', U'ú', U'ñ',  U'Ñ', U'ª', U'º',
    U'¿',           U'⌐', U'¬', U'½', U'¼',  U'¡', U'«', U'»',
    /* B0 */ U'░',  U'▒', U'▓', U'│', U'┤',  U'╡', U'╢', U'╖',
    U'╕',           U'╣', U'║', U'╗', U'╝',  U'╜', U'╛', U'┐',
    /* C0 */ U'└',  U'┴', U'┬', U'├', U'─',  U'┼', U'╞', U'╟',
    U'╚',           U'╔', U'╩', U'╦', U'╠',  U'═', U'╬', U'╧',
    /* D0 */ U'╨',  U'╤', U'╥', U'╙', U'╘',  U'╒', U'╓', U'╫',
    U'╪',           U'┘', U'┌', U'█', U'▄',  U'▌', U'▐', U'▀',
    /* E0 */ U'α',  U'ß', U'Γ', U'π', U'Σ',  U'σ', U'µ', U'τ',
    U'Φ',           U'Θ', U'Ω', U'δ', U'∞',  U'φ', U'ε', U'∩',
    /* F0 */ U'≡',  U'±', U'≥', U'≤', U'⌠',  U'⌡', U'÷', U'≈',
    U'°',           U'∙', U'·', U'√', U'ⁿ',  U'²', U'■', U'\u00A0',
};

std::optional<std::uint8_t> code_page_437_code(char32_t c) {
    if (c < 0x80) return static_cast<std::uint8_t>(c);
    // Starting at 80h leaves out the symbols of the control codes: é gives 82h, but ☺ gives none
    // although it stands at 01h.
    for (std::size_t code = 0x80; code < code_page_437.size(); ++code)
        if (code_page_437[code] == c) return static_cast<std::uint8_t>(code);
    return std::nullopt;
}

std::optional<Utf8Char> first_utf8_char(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Plain char may be signed, and a negative lead byte would break the comparisons and shifts
    // below.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return Utf8Char{lead, 1};
    // The leading one bits give the length; a continuation byte or F8h and above matches no
    // pattern and yields 0.
    const std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || text.size() < length) return std::nullopt;
    // Keeps the payload bits of the lead byte, five, four or three for lengths 2 to 4. For C3h A9h
    // that is 3, and the loop makes it (3 << 6) | 29h = E9h, é.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // The smallest character that needs each length, indexed by length: C0h 80h decodes to 0,
    // below 80h, and is refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return Utf8Char{c, length};
}

}  // namespace vga400
