/*
 * Translates SDL key presses and typed text into the codes a PC key wait reads. A press and its
 * text reach the program as separate events, so the two public functions split the work: the key
 * function answers for keys without text and returns nothing for a printable key, whose character
 * the text function then supplies. Without that split a typed letter would be entered twice.
 */
#include "platform/window/key_translation.h"

#include <optional>

#include "platform/code_page_437.h"
#include "platform/scan_codes.h"

namespace vga400 {
namespace {

// Scan codes of the keys that give an extended code.
std::optional<std::uint8_t> extended_scan_code(SDL_Keycode key) {
    switch (key) {
        case SDLK_F1: return scan_code::kF1;
        case SDLK_F2: return scan_code::kF2;
        case SDLK_F3: return scan_code::kF3;
        case SDLK_F4: return scan_code::kF4;
        case SDLK_F5: return scan_code::kF5;
        case SDLK_F6: return scan_code::kF6;
        case SDLK_F7: return scan_code::kF7;
        case SDLK_F8: return scan_code::kF8;
        case SDLK_F9: return scan_code::kF9;
        case SDLK_F10: return scan_code::kF10;
        case SDLK_F11: return scan_code::kF11;
        case SDLK_F12: return scan_code::kF12;
        case SDLK_HOME: return scan_code::kHome;
        case SDLK_UP: return scan_code::kUp;
        case SDLK_PAGEUP: return scan_code::kPageUp;
        case SDLK_LEFT: return scan_code::kLeft;
        case SDLK_RIGHT: return scan_code::kRight;
        case SDLK_END: return scan_code::kEnd;
        case SDLK_DOWN: return scan_code::kDown;
        case SDLK_PAGEDOWN: return scan_code::kPageDown;
        case SDLK_INSERT: return scan_code::kInsert;
        case SDLK_DELETE: return scan_code::kDelete;
        default: return std::nullopt;
    }
}

}  // namespace

std::vector<std::uint8_t> pc_codes_for_key(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;

    // Comes before the modifiers matter, so Ctrl+F1 gives 0, 3Bh just as F1 does.
    if (auto scan = extended_scan_code(key)) return {0x00, *scan};
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || scancode == SDL_SCANCODE_KP_ENTER)
        return {static_cast<std::uint8_t>(ctrl ? 0x0A : 0x0D)};
    if (key == SDLK_ESCAPE) return {0x1B};
    if (key == SDLK_BACKSPACE) return {static_cast<std::uint8_t>(ctrl ? 0x7F : 0x08)};
    if (key == SDLK_TAB) {
        if (shift) return {0x00, scan_code::kShiftTab};
        return {0x09};
    }
    // With Ctrl held the key types no text: the keyboard gives control codes.
    if (ctrl && !alt) {
        // SDL's letter key codes are the lower-case ASCII values, so a gives 1, c gives 3 and z
        // gives 26.
        if (key >= SDLK_a && key <= SDLK_z) return {static_cast<std::uint8_t>(key - SDLK_a + 1)};
        if (key == SDLK_LEFTBRACKET) return {0x1B};
        if (key == SDLK_BACKSLASH) return {0x1C};
        if (key == SDLK_RIGHTBRACKET) return {0x1D};
        if (key == SDLK_SPACE) return {0x20};
    }
    // Empty for keys that type text and for keys with no code here, such as Shift alone.
    return {};
}

std::vector<std::uint8_t> pc_codes_for_text(std::string_view utf8) {
    std::vector<std::uint8_t> codes;
    while (auto next = first_utf8_char(utf8)) {
        // A character outside the code page is skipped and the rest is still read; "aé" gives 61h,
        // 82h.
        if (auto code = code_page_437_code(next->character)) codes.push_back(*code);
        utf8.remove_prefix(next->length);
    }
    return codes;  // stops at bytes that are not UTF-8
}

}  // namespace vga400
