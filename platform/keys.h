#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vga400 {

// Where the key waits take their codes from. next_key blocks until a key
// comes and gives nothing when no key will ever come.
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual std::optional<std::uint8_t> next_key() = 0;
    // A person at a keyboard rather than a script.
    virtual bool interactive() const { return false; }
};

// A key script: one character a key, "\xNN" for any code, "\\" for a
// backslash. A character beyond ASCII, in UTF-8, gives its code in code
// page 437, as the keyboard of a PC gives it.
struct KeyScript {
    std::vector<std::uint8_t> codes;
    std::string error;  // what is wrong with the script; empty when nothing
};
KeyScript parse_key_script(std::string_view script);

class ScriptKeys final : public KeySource {
public:
    explicit ScriptKeys(std::vector<std::uint8_t> codes) : codes_(std::move(codes)) {}
    std::optional<std::uint8_t> next_key() override;

private:
    std::vector<std::uint8_t> codes_;
    std::size_t next_ = 0;
};

// One byte from a file descriptor, waiting for it; nothing at its end or on
// an error.
std::optional<std::uint8_t> read_key_byte(int fd);

// One byte of a file descriptor (standard input) a key.
class StreamKeys final : public KeySource {
public:
    explicit StreamKeys(int fd) : fd_(fd) {}
    std::optional<std::uint8_t> next_key() override;

private:
    int fd_;
};

}  // namespace vga400
