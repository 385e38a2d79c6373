#include "platform/window/key_translation.h"

#include <array>
#include <optional>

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

// Code page 437 from 80h on, for the characters a keyboard can type.
constexpr std::array<char32_t, 48> kCodePage437From80 = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
};

struct Cp437Sign {
    char32_t character;
    std::uint8_t code;
};
constexpr std::array<Cp437Sign, 8> kCodePage437Signs = {{
    {U'ß', 0xE1},
    {U'µ', 0xE6},
    {U'±', 0xF1},
    {U'÷', 0xF6},
    {U'°', 0xF8},
    {U'·', 0xFA},
    {U'²', 0xFD},
    {U'\u00A0', 0xFF},
}};

std::optional<std::uint8_t> code_page_437(char32_t c) {
    if (c < 0x80) return static_cast<std::uint8_t>(c);
    for (std::size_t i = 0; i < kCodePage437From80.size(); ++i)
        if (kCodePage437From80[i] == c) return static_cast<std::uint8_t>(0x80 + i);
    for (const Cp437Sign& sign : kCodePage437Signs)
        if (sign.character == c) return sign.code;
    return std::nullopt;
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
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || i + length > utf8.size()) break;  // not UTF-8: stop here
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool well_formed = true;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            well_formed = well_formed && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!well_formed) break;
        if (auto code = code_page_437(c)) codes.push_back(*code);
        i += length;
    }
    return codes;
}

}  // namespace vga400
