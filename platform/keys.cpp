/*
 * Turns a key script into key codes, and hands out codes one at a time from such a list or from a
 * file descriptor. parse_key_script walks the text and picks escaped_key or typed_key by the first
 * byte; either gives a code and the bytes it took, or an error, which ends the parse. ScriptKeys
 * serves a finished list, while StreamKeys reads a byte when asked. Both give nothing once there
 * is no further key.
 */
#include "platform/keys.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/code_page_437.h"

namespace vga400 {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One key of a script: its code and the bytes it takes, or why the bytes
// at the front give none.
struct ScriptKey {
    std::uint8_t code = 0;
    std::size_t length = 0;
    std::string error;
};
ScriptKey key(std::uint8_t code, std::size_t length) { return {code, length, {}}; }
ScriptKey no_key(std::string why) { return {0, 0, std::move(why)}; }

ScriptKey escaped_key(std::string_view rest) {  // rest starts with a backslash
    if (rest.size() == 1) return no_key("a lone \"\\\" at the end (a backslash is \"\\\\\")");
    if (rest[1] == '\\') return key('\\', 2);
    if (rest[1] != 'x') return no_key("\"\\\" must be followed by \"x\" and two hex digits, or by \"\\\"");
    // The size is tested first so that rest[2] and rest[3] exist. "\x1b" gives 1 * 16 + 11 = 27
    // and takes 4 bytes.
    if (rest.size() < 4 || hex_digit(rest[2]) < 0 || hex_digit(rest[3]) < 0)
        return no_key("\"\\x\" must be followed by two hex digits");
    return key(static_cast<std::uint8_t>(hex_digit(rest[2]) * 16 + hex_digit(rest[3])), 4);
}

ScriptKey typed_key(std::string_view rest) {
    const std::optional<Utf8Char> character = first_utf8_char(rest);
    if (!character) return no_key("not well-formed UTF-8");
    const std::optional<std::uint8_t> code = code_page_437_code(character->character);
    if (!code) return no_key("\"" + std::string(rest.substr(0, character->length)) + "\" has no code in code page 437");
    return key(*code, character->length);
}

}  // namespace

KeyScript parse_key_script(std::string_view script) {
    KeyScript result;
    for (std::size_t at = 0; at < script.size();) {
        const std::string_view rest = script.substr(at);
        const ScriptKey next = rest[0] == '\\' ? escaped_key(rest) : typed_key(rest);
        // An error drops the codes found so far. Positions count from 1, so in "ab\q" the
        // backslash at index 2 is reported as byte 3.
        if (!next.error.empty()) return {{}, "byte " + std::to_string(at + 1) + ": " + next.error};
        result.codes.push_back(next.code);
        at += next.length;
    }
    return result;
}

std::optional<std::uint8_t> ScriptKeys::next_key() {
    if (next_ >= codes_.size()) return std::nullopt;
    return codes_[next_++];
}

std::optional<std::uint8_t> read_key_byte(int fd) {
    for (;;) {
        unsigned char byte;
        ssize_t n = ::read(fd, &byte, 1);
        if (n == 1) return byte;
        // A signal that interrupts the wait is not the end of the input, so the read is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        return std::nullopt;
    }
}

std::optional<std::uint8_t> StreamKeys::next_key() { return read_key_byte(fd_); }

}  // namespace vga400
