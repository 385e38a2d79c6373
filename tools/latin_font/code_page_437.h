#pragma once

#include <array>

// The Unicode character that the PC shows for each code 0..255 of code page 437,
// with the graphic symbols for the control codes 01h..1Fh and 7Fh. Code 0 is U+0000.
extern const std::array<char32_t, 256> code_page_437;
