#include "platform/terminal_keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/cleanups.h"
#include "platform/code_page_437.h"
#include "platform/scan_codes.h"

namespace vga400 {
namespace {

// How long the bytes of one escape sequence may lie apart.
constexpr int kSequenceGapMs = 30;
constexpr std::size_t kLongestSequence = 16;

std::vector<std::uint8_t> extended(std::uint8_t scan) { return {0x00, scan}; }

// Keys that a CSI or SS3 sequence ends with a letter for.
std::optional<std::uint8_t> scan_code_of_final(char final) {
    switch (final) {
        case 'A': return scan_code::kUp;
        case 'B': return scan_code::kDown;
        case 'C': return scan_code::kRight;
        case 'D': return scan_code::kLeft;
        case 'H': return scan_code::kHome;
        case 'F': return scan_code::kEnd;
        case 'P': return scan_code::kF1;
        case 'Q': return scan_code::kF2;
        case 'R': return scan_code::kF3;
        case 'S': return scan_code::kF4;
        default: return std::nullopt;
    }
}

// Keys of the "ESC [ n ~" sequences.
std::optional<std::uint8_t> scan_code_of_number(int n) {
    switch (n) {
        case 1:
        case 7: return scan_code::kHome;
        case 2: return scan_code::kInsert;
        case 3: return scan_code::kDelete;
        case 4:
        case 8: return scan_code::kEnd;
        case 5: return scan_code::kPageUp;
        case 6: return scan_code::kPageDown;
        case 11: return scan_code::kF1;
        case 12: return scan_code::kF2;
        case 13: return scan_code::kF3;
        case 14: return scan_code::kF4;
        case 15: return scan_code::kF5;
        case 17: return scan_code::kF6;
        case 18: return scan_code::kF7;
        case 19: return scan_code::kF8;
        case 20: return scan_code::kF9;
        case 21: return scan_code::kF10;
        case 23: return scan_code::kF11;
        case 24: return scan_code::kF12;
        default: return std::nullopt;
    }
}

// Alt+letter: the scan code of the letter's key, row by row.
std::optional<std::uint8_t> alt_scan_code(char letter) {
    static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static constexpr std::uint8_t kFirstScanCodes[] = {0x10, 0x1E, 0x2C};
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    for (std::size_t row = 0; row < std::size(kRows); ++row)
        if (auto at = kRows[row].find(letter); at != std::string_view::npos)
            return static_cast<std::uint8_t>(kFirstScanCodes[row] + at);
    return std::nullopt;
}

bool is_final_byte(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool is_sequence_byte(std::uint8_t b) { return b >= 0x20 && b <= 0x7E; }

}  // namespace

std::optional<std::vector<std::uint8_t>> pc_codes_for_escape_sequence(std::string_view s) {
    if (s.size() < 2 || s[0] != '\x1b') return std::nullopt;
    if (s.size() == 2) {
        if (auto scan = alt_scan_code(s[1])) return extended(*scan);
        return std::nullopt;
    }
    if (s[1] == 'O' && s.size() == 3) {
        if (auto scan = scan_code_of_final(s[2])) return extended(*scan);
        return std::nullopt;
    }
    if (s[1] != '[') return std::nullopt;
    // The Linux console's F1 to F5: ESC [ [ A to E.
    if (s.size() == 4 && s[2] == '[' && s[3] >= 'A' && s[3] <= 'E')
        return extended(static_cast<std::uint8_t>(scan_code::kF1 + (s[3] - 'A')));

    std::string_view body = s.substr(2, s.size() - 3);
    char final = s.back();
    int first = -1;  // the first parameter; modifiers after ';' are not told apart
    for (char c : body) {
        if (c == ';') break;
        if (c < '0' || c > '9') return std::nullopt;
        first = (first < 0 ? 0 : first * 10) + (c - '0');
        if (first > 999) return std::nullopt;
    }
    if (final == '~') {
        if (auto scan = scan_code_of_number(first)) return extended(*scan);
        return std::nullopt;
    }
    if (first > 1) return std::nullopt;
    if (final == 'Z' && body.empty()) return extended(scan_code::kShiftTab);
    if (auto scan = scan_code_of_final(final)) return extended(*scan);
    return std::nullopt;
}

TerminalKeys::TerminalKeys(int fd, const termios& saved) : fd_(fd), saved_(saved), raw_(saved) {
    // One key at a time, no echo, every control key a code; Enter gives CR.
    raw_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    raw_.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw_.c_cc[VMIN] = 1;
    raw_.c_cc[VTIME] = 0;
}

std::unique_ptr<TerminalKeys> TerminalKeys::open(int fd) {
    if (!::isatty(fd)) return nullptr;
    termios saved;
    if (::tcgetattr(fd, &saved) != 0) return nullptr;
    std::unique_ptr<TerminalKeys> keys(new TerminalKeys(fd, saved));
    if (!add_cleanup({put_back, put_back, make_raw, keys.get()})) return nullptr;
    make_raw(keys.get());
    if (!keys->raw_now_) {
        remove_cleanup(keys.get());
        return nullptr;
    }
    return keys;
}

TerminalKeys::~TerminalKeys() {
    put_back(this);
    remove_cleanup(this);
}

// Both run in signal handlers too.
void TerminalKeys::put_back(void* self) {
    auto* keys = static_cast<TerminalKeys*>(self);
    if (!keys->raw_now_) return;
    ::tcsetattr(keys->fd_, TCSANOW, &keys->saved_);
    keys->raw_now_ = 0;
}

void TerminalKeys::make_raw(void* self) {
    auto* keys = static_cast<TerminalKeys*>(self);
    keys->raw_now_ = ::tcsetattr(keys->fd_, TCSANOW, &keys->raw_) == 0;
}

std::optional<std::uint8_t> TerminalKeys::read_byte(int timeout_ms) {
    if (unread_) return std::exchange(unread_, std::nullopt);
    for (;;) {
        if (timeout_ms >= 0) {
            struct pollfd p {
                fd_, POLLIN, 0
            };
            int ready = ::poll(&p, 1, timeout_ms);
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return std::nullopt;
        }
        return read_key_byte(fd_);
    }
}

void TerminalKeys::read_keystroke(std::uint8_t first) {
    if (first == 0x1B) {
        read_escape_sequence();
    } else if (first >= 0x80) {
        read_utf8_character(first, true);
    } else {
        // The terminal's erase key is the PC's Backspace.
        bool erase = first == 0x7F && saved_.c_cc[VERASE] == 0x7F;
        pending_.push_back(erase ? 0x08 : first);
    }
}

// After an ESC: Esc alone when nothing follows at once, else the key of the
// sequence that follows, or nothing for a sequence this does not know.
void TerminalKeys::read_escape_sequence() {
    auto next = read_byte(kSequenceGapMs);
    if (!next || *next == 0x1B) {
        unread_ = next;  // a second ESC begins a keystroke of its own
        pending_.push_back(0x1B);
        return;
    }
    if (*next >= 0x80) {
        read_utf8_character(*next, false);  // Alt with a character the PC has no code for
        return;
    }
    std::string sequence = "\x1b";
    sequence += static_cast<char>(*next);
    if (*next == '[' || *next == 'O') {
        bool csi = *next == '[';
        bool too_long = false;
        for (;;) {
            auto b = read_byte(kSequenceGapMs);
            if (!b) break;
            if (!is_sequence_byte(*b)) {
                unread_ = b;  // the next keystroke: this sequence ends cut short
                break;
            }
            if (sequence.size() < kLongestSequence)
                sequence += static_cast<char>(*b);
            else
                too_long = true;
            bool console_function_key = csi && sequence == "\x1b[[";
            if (!csi || (is_final_byte(*b) && !console_function_key)) break;
        }
        if (too_long) return;
    }
    if (auto codes = pc_codes_for_escape_sequence(sequence))
        pending_.insert(pending_.end(), codes->begin(), codes->end());
}

// A character in UTF-8 from its first byte; its code-page-437 code if that
// page has it and `keep` says so.
void TerminalKeys::read_utf8_character(std::uint8_t first, bool keep) {
    std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    std::string bytes(1, static_cast<char>(first));
    while (bytes.size() < length) {
        auto b = read_byte(kSequenceGapMs);
        if (!b) break;
        if ((*b & 0xC0) != 0x80) {
            unread_ = b;
            break;
        }
        bytes += static_cast<char>(*b);
    }
    auto character = first_utf8_char(bytes);
    if (!keep || !character || character->length != bytes.size()) return;
    if (auto code = code_page_437_code(character->character)) pending_.push_back(*code);
}

std::optional<std::uint8_t> TerminalKeys::next_key() {
    while (pending_.empty()) {
        auto byte = read_byte(-1);
        if (!byte) return std::nullopt;
        read_keystroke(*byte);
    }
    std::uint8_t code = pending_.front();
    pending_.pop_front();
    return code;
}

}  // namespace vga400
