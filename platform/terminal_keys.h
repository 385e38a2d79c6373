#pragma once
#include <termios.h>

#include <csignal>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace vga400 {

// The PC codes for an escape sequence that a terminal sends for a key
// ("\x1b[A" for Up: 0, 48h; "\x1bq" for Alt+Q: 0, 10h), or nothing when
// the sequence is not a key this knows.
std::optional<std::vector<std::uint8_t>> pc_codes_for_escape_sequence(std::string_view sequence);

// Keys from a terminal, one keystroke at a time: no echo, no line
// buffering, Ctrl-C, Ctrl-Z and Ctrl-\ read as codes, escape sequences and
// UTF-8 characters read whole. The terminal is put back as it was when this
// ends, on a signal that ends the program and while job control stops it.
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
    TerminalKeys(int fd, const termios& saved);
    std::optional<std::uint8_t> read_byte(int timeout_ms);
    void read_keystroke(std::uint8_t first);
    void read_escape_sequence();
    void read_utf8_character(std::uint8_t first, bool keep);

    static void put_back(void* self);
    static void make_raw(void* self);

    int fd_;
    termios saved_;
    termios raw_;
    volatile std::sig_atomic_t raw_now_ = 0;
    std::deque<std::uint8_t> pending_;    // codes of a keystroke not yet given
    std::optional<std::uint8_t> unread_;  // a byte that begins the next keystroke
};

}  // namespace vga400
