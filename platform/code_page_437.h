#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vga400 {

// The Unicode character that the PC shows for each code 0..255 of code page 437,
// with the graphic symbols for the control codes 01h..1Fh and 7Fh. Code 0 is U+0000.
extern const std::array<char32_t, 256> code_page_437;

// The code a PC keyboard gives for a typed character: ASCII as it is, any
// other character by its place in code page 437; none where that page has none.
std::optional<std::uint8_t> code_page_437_code(char32_t c);

// One UTF-8 character from the front of `text`, with the number of bytes it
// takes; none when the bytes there are not well-formed UTF-8 (cut short, an
// overlong form, a surrogate, past U+10FFFF).
struct Utf8Char {
    char32_t character;
    std::size_t length;
};
std::optional<Utf8Char> first_utf8_char(std::string_view text);

}  // namespace vga400
