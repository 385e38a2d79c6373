#pragma once
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace vga400 {

// The codes a PC keyboard gives a key wait for a key that SDL reports as
// pressed. Printable characters come from the typed text instead (see
// pc_codes_for_text), so a key that types text gives nothing here.
// Keys with an extended code give 0 and then the scan code.
std::vector<std::uint8_t> pc_codes_for_key(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers);

// The codes for text typed in the window (UTF-8): ASCII as it is, the
// letters and signs of the PC's code page 437 by their code there; other
// characters give nothing.
std::vector<std::uint8_t> pc_codes_for_text(std::string_view utf8);

}  // namespace vga400
