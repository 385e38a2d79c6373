#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace vga400 {

// The PC codes for an escape sequence that a terminal sends for a key
// ("\x1b[A" for Up: 0, 48h), or nothing when the sequence is not a key
// this knows.
std::optional<std::vector<std::uint8_t>> pc_codes_for_escape_sequence(std::string_view sequence);

// Keys from a terminal, one at a time: no echo, no line buffering, and
// Ctrl-C, Ctrl-Z and Ctrl-\ read as codes. The terminal is put back as it
// was when this ends, when the program exits, and on a signal that ends it.
class TerminalKeys final : public KeySource {
public:
    // Null when fd is not a terminal.
    static std::unique_ptr<TerminalKeys> open(int fd);
    ~TerminalKeys() override;
    TerminalKeys(const TerminalKeys&) = delete;
    TerminalKeys& operator=(const TerminalKeys&) = delete;

    std::optional<std::uint8_t> next_key() override;
    bool interactive() const override { return true; }

private:
    explicit TerminalKeys(int fd) : fd_(fd) {}
    std::optional<std::uint8_t> read_byte(int timeout_ms);
    void read_escape_sequence();

    int fd_;
    std::deque<std::uint8_t> pending_;
};

}  // namespace vga400
