#include "platform/window/key_translation.h"

#include <optional>

#include "platform/code_page_437.h"

namespace vga400 {
namespace {

// Scan codes of the keys that give an extended code.
std::optional<std::uint8_t> extended_scan_code(SDL_Keycode key) {
    switch (key) {
        case SDLK_F1: return 0x3B;
        case SDLK_F2: return 0x3C;
        case SDLK_F3: return 0x3D;
        case SDLK_F4: return 0x3E;
        case SDLK_F5: return 0x3F;
        case SDLK_F6: return 0x40;
        case SDLK_F7: return 0x41;
        case SDLK_F8: return 0x42;
        case SDLK_F9: return 0x43;
        case SDLK_F10: return 0x44;
        case SDLK_F11: return 0x85;
        case SDLK_F12: return 0x86;
        case SDLK_HOME: return 0x47;
        case SDLK_UP: return 0x48;
        case SDLK_PAGEUP: return 0x49;
        case SDLK_LEFT: return 0x4B;
        case SDLK_RIGHT: return 0x4D;
        case SDLK_END: return 0x4F;
        case SDLK_DOWN: return 0x50;
        case SDLK_PAGEDOWN: return 0x51;
        case SDLK_INSERT: return 0x52;
        case SDLK_DELETE: return 0x53;
        default: return std::nullopt;
    }
}

}  // namespace

std::vector<std::uint8_t> pc_codes_for_key(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;

    if (auto scan = extended_scan_code(key)) return {0x00, *scan};
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || scancode == SDL_SCANCODE_KP_ENTER)
        return {static_cast<std::uint8_t>(ctrl ? 0x0A : 0x0D)};
    if (key == SDLK_ESCAPE) return {0x1B};
    if (key == SDLK_BACKSPACE) return {static_cast<std::uint8_t>(ctrl ? 0x7F : 0x08)};
    if (key == SDLK_TAB) {
        if (shift) return {0x00, 0x0F};
        return {0x09};
    }
    // With Ctrl held the key types no text: the keyboard gives control codes.
    if (ctrl && !alt) {
        if (key >= SDLK_a && key <= SDLK_z) return {static_cast<std::uint8_t>(key - SDLK_a + 1)};
        if (key == SDLK_LEFTBRACKET) return {0x1B};
        if (key == SDLK_BACKSLASH) return {0x1C};
        if (key == SDLK_RIGHTBRACKET) return {0x1D};
        if (key == SDLK_SPACE) return {0x20};
    }
    return {};
}

std::vector<std::uint8_t> pc_codes_for_text(std::string_view utf8) {
    std::vector<std::uint8_t> codes;
    while (auto next = first_utf8_char(utf8)) {
        if (auto code = code_page_437_code(next->character)) codes.push_back(*code);
        utf8.remove_prefix(next->length);
    }
    return codes;  // stops at bytes that are not UTF-8
}

}  // namespace vga400
