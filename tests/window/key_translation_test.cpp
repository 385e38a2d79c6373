// The codes a key wait gets for a key pressed or text typed in the window.
#include "platform/window/key_translation.h"

#include <gtest/gtest.h>

namespace vga400 {
namespace {

using Codes = std::vector<std::uint8_t>;

// Two tables of cases cover the two routes from the window to a key wait: pc_codes_for_key for key
// presses and pc_codes_for_text for typed UTF-8. The routes share the work: a key that types text
// must give no codes as a key press, since its code comes with the text, and a code from both
// would arrive twice. Each table feeds a parameterised test with one comparison, so new behaviour
// is covered by adding a row.
struct KeyCase {
    // Becomes the end of the test's name through the lambda under the table, so it must be unique
    // there and hold only letters, digits or underscores.
    const char* name;
    // SDL's key code follows the keyboard layout, while the scancode names the physical key; a row
    // has to give a matching pair.
    SDL_Keycode key;
    SDL_Scancode scancode;
    // KMOD_ bits joined with OR. Lock states count as modifiers too: Caps Lock beside Ctrl must
    // leave Ctrl-C at 0x03, and Num Lock must leave keypad Enter at 0x0D.
    std::uint16_t modifiers;
    Codes codes;  // empty: the key types text, which brings its code
};
// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyPress : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyPress, GivesThePcCodes) {
    const KeyCase& c = GetParam();
    // The whole vector is compared, so length and order count: F1 must give 0x00 first and 0x3B
    // second, as two separate codes.
    EXPECT_EQ(pc_codes_for_key(c.key, c.scancode, c.modifiers), c.codes);
}

// Ctrl with a letter gives the letter's place in the alphabet, so c, 0x63, becomes 0x63 - 0x60 =
// 0x03. Ctrl-Space gives 0x20 here although plain Space gives nothing, while Ctrl with a digit
// stays empty. Extended codes can't be derived by counting: F10 is 0x44 but F11 is 0x85, and Left
// and Right are 0x4B and 0x4D.
INSTANTIATE_TEST_SUITE_P(Keys, KeyPress,
                         ::testing::Values(
                             // Keys that type text give nothing here: the text event brings them.
                             KeyCase{"LetterTypesText", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, {}},
                             KeyCase{"ShiftedLetterTypesText", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, {}},
                             KeyCase{"DigitTypesText", SDLK_7, SDL_SCANCODE_7, KMOD_NONE, {}},
                             KeyCase{"SpaceTypesText", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, {}},
                             KeyCase{"AltLetterTypesText", SDLK_x, SDL_SCANCODE_X, KMOD_LALT, {}},
                             // Control keys.
                             KeyCase{"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, {0x0D}},
                             KeyCase{"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, {0x0D}},
                             KeyCase{"CtrlEnter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, {0x0A}},
                             KeyCase{"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, {0x1B}},
                             KeyCase{"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, {0x08}},
                             KeyCase{"CtrlBackspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_RCTRL, {0x7F}},
                             KeyCase{"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, {0x09}},
                             KeyCase{"ShiftTab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, {0x00, 0x0F}},
                             // Ctrl with a letter, either case, Ctrl-C as an ordinary code.
                             KeyCase{"CtrlA", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, {0x01}},
                             KeyCase{"CtrlC", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, {0x03}},
                             KeyCase{"RightCtrlShiftC", SDLK_c, SDL_SCANCODE_C, KMOD_RCTRL | KMOD_LSHIFT, {0x03}},
                             KeyCase{"CtrlCWithCapsLock", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_CAPS, {0x03}},
                             KeyCase{"CtrlZ", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, {0x1A}},
                             KeyCase{"CtrlSpace", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_LCTRL, {0x20}},
                             KeyCase{"CtrlLeftBracket", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL, {0x1B}},
                             KeyCase{"CtrlDigitTypesText", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, {}},
                             // Extended keys: 0, then the scan code, with or without modifiers.
                             KeyCase{"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, {0x00, 0x3B}},
                             KeyCase{"F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_NONE, {0x00, 0x3F}},
                             KeyCase{"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, {0x00, 0x44}},
                             KeyCase{"F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, {0x00, 0x85}},
                             KeyCase{"F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, {0x00, 0x86}},
                             KeyCase{"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, {0x00, 0x47}},
                             KeyCase{"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, {0x00, 0x48}},
                             KeyCase{"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, {0x00, 0x49}},
                             KeyCase{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, {0x00, 0x4B}},
                             KeyCase{"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, {0x00, 0x4D}},
                             KeyCase{"End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, {0x00, 0x4F}},
                             KeyCase{"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, {0x00, 0x50}},
                             KeyCase{"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, {0x00, 0x51}},
                             KeyCase{"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, {0x00, 0x52}},
                             KeyCase{"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, {0x00, 0x53}},
                             KeyCase{"CtrlUp", SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL, {0x00, 0x48}},
                             // Keys the PC has no code for.
                             KeyCase{"ShiftAlone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, {}},
                             KeyCase{"CapsLock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, KMOD_NONE, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    const char* utf8;
    // One byte for each character that could be converted, not for each UTF-8 byte; empty when
    // nothing could.
    Codes codes;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TypedText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TypedText, GivesCodePage437Codes) { EXPECT_EQ(pc_codes_for_text(GetParam().utf8), GetParam().codes); }

// Two-byte é and three-byte ═ each give a single code. Malformed input ends the conversion but
// keeps what came before: "a" and a lone lead byte give 0x61, while a lead byte followed by "(b"
// gives nothing, not even the valid characters after it. C0 AF is an overlong form of "/" and must
// not come out as 0x2F. The escape in "\xC3(b" ends at the bracket because that is no hex digit; a
// hex digit there would be taken into it.
INSTANTIATE_TEST_SUITE_P(Texts, TypedText,
                         ::testing::Values(TextCase{"Lowercase", "a", {0x61}}, TextCase{"Uppercase", "Q", {0x51}},
                                           TextCase{"Space", " ", {0x20}}, TextCase{"Tilde", "~", {0x7E}},
                                           TextCase{"SeveralAtOnce", "ab1", {0x61, 0x62, 0x31}},
                                           TextCase{"CedillaCapital", "\u00C7", {0x80}},
                                           TextCase{"EAcute", "\u00E9", {0x82}}, TextCase{"NTilde", "\u00F1", {0xA4}},
                                           TextCase{"GuillemetRight", "\u00BB", {0xAF}},
                                           TextCase{"SharpS", "\u00DF", {0xE1}}, TextCase{"Degree", "\u00B0", {0xF8}},
                                           TextCase{"Alpha", "\u03B1", {0xE0}},
                                           TextCase{"DoubleBar", "\u2550", {0xCD}},
                                           TextCase{"OverlongSlash", "\xC0\xAF", {}},
                                           TextCase{"NotInCodePage", "\u20AC", {}}, TextCase{"Hangul", "\uD55C", {}},
                                           TextCase{"BrokenUtf8StopsThere", "a\xC3", {0x61}},
                                           TextCase{"BadContinuation", "\xC3(b", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vga400
