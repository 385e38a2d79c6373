#include "platform/keys.h"

#include <unistd.h>

#include <cerrno>

namespace vga400 {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<std::uint8_t> parse_key_script(std::string_view script) {
    std::vector<std::uint8_t> codes;
    for (std::size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        if (c == '\\' && i + 3 < script.size() && script[i + 1] == 'x' && hex_digit(script[i + 2]) >= 0 &&
            hex_digit(script[i + 3]) >= 0) {
            codes.push_back(static_cast<std::uint8_t>(hex_digit(script[i + 2]) * 16 + hex_digit(script[i + 3])));
            i += 3;
        } else if (c == '\\' && i + 1 < script.size() && script[i + 1] == '\\') {
            codes.push_back('\\');
            i += 1;
        } else {
            codes.push_back(static_cast<std::uint8_t>(c));
        }
    }
    return codes;
}

std::optional<std::uint8_t> ScriptKeys::next_key() {
    if (next_ >= codes_.size()) return std::nullopt;
    return codes_[next_++];
}

std::optional<std::uint8_t> StreamKeys::next_key() {
    for (;;) {
        unsigned char byte;
        ssize_t n = ::read(fd_, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        return std::nullopt;
    }
}

}  // namespace vga400
