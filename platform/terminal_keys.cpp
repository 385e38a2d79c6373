#include "platform/terminal_keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

namespace vga400 {
namespace {

// How long the bytes of one escape sequence may lie apart.
constexpr int kSequenceGapMs = 30;
constexpr std::size_t kLongestSequence = 16;

// What is needed to put the terminal back, also from a signal handler.
struct termios saved_settings;
volatile std::sig_atomic_t raw_fd = -1;

constexpr int kRestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previous_actions[std::size(kRestoringSignals)];
bool handlers_installed = false;

void restore_terminal() {
    int fd = raw_fd;
    if (fd < 0) return;
    ::tcsetattr(fd, TCSANOW, &saved_settings);
    raw_fd = -1;
}

// Puts the terminal back and lets the signal do what it would have done.
void restore_and_reraise(int signal_number) {
    restore_terminal();
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

void install_signal_handlers() {
    for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i) {
        ::sigaction(kRestoringSignals[i], nullptr, &previous_actions[i]);
        if (previous_actions[i].sa_handler == SIG_IGN) continue;  // e.g. under nohup
        struct sigaction action {};
        action.sa_handler = restore_and_reraise;
        sigemptyset(&action.sa_mask);
        ::sigaction(kRestoringSignals[i], &action, nullptr);
    }
    handlers_installed = true;
}

void remove_signal_handlers() {
    if (!handlers_installed) return;
    for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
        ::sigaction(kRestoringSignals[i], &previous_actions[i], nullptr);
    handlers_installed = false;
}

std::vector<std::uint8_t> extended(std::uint8_t scan) { return {0x00, scan}; }

// Keys that a CSI or SS3 sequence ends with a letter for.
std::optional<std::uint8_t> scan_code_of_final(char final) {
    switch (final) {
        case 'A': return 0x48;  // Up
        case 'B': return 0x50;  // Down
        case 'C': return 0x4D;  // Right
        case 'D': return 0x4B;  // Left
        case 'H': return 0x47;  // Home
        case 'F': return 0x4F;  // End
        case 'P': return 0x3B;  // F1
        case 'Q': return 0x3C;  // F2
        case 'R': return 0x3D;  // F3
        case 'S': return 0x3E;  // F4
        default: return std::nullopt;
    }
}

// Keys of the "ESC [ n ~" sequences.
std::optional<std::uint8_t> scan_code_of_number(int n) {
    switch (n) {
        case 1:
        case 7: return 0x47;  // Home
        case 2: return 0x52;  // Insert
        case 3: return 0x53;  // Delete
        case 4:
        case 8: return 0x4F;   // End
        case 5: return 0x49;   // PgUp
        case 6: return 0x51;   // PgDn
        case 11: return 0x3B;  // F1 to F5
        case 12: return 0x3C;
        case 13: return 0x3D;
        case 14: return 0x3E;
        case 15: return 0x3F;
        case 17: return 0x40;  // F6 to F10
        case 18: return 0x41;
        case 19: return 0x42;
        case 20: return 0x43;
        case 21: return 0x44;
        case 23: return 0x85;  // F11, F12
        case 24: return 0x86;
        default: return std::nullopt;
    }
}

bool is_final_byte(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

std::optional<std::vector<std::uint8_t>> pc_codes_for_escape_sequence(std::string_view s) {
    if (s.size() < 3 || s[0] != '\x1b') return std::nullopt;
    if (s[1] == 'O' && s.size() == 3) {
        if (auto scan = scan_code_of_final(s[2])) return extended(*scan);
        return std::nullopt;
    }
    if (s[1] != '[') return std::nullopt;
    // The Linux console's F1 to F5: ESC [ [ A to E.
    if (s.size() == 4 && s[2] == '[' && s[3] >= 'A' && s[3] <= 'E')
        return extended(static_cast<std::uint8_t>(0x3B + (s[3] - 'A')));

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
    if (auto scan = scan_code_of_final(final)) return extended(*scan);
    return std::nullopt;
}

std::unique_ptr<TerminalKeys> TerminalKeys::open(int fd) {
    if (!::isatty(fd)) return nullptr;
    struct termios settings;
    if (::tcgetattr(fd, &settings) != 0) return nullptr;
    std::unique_ptr<TerminalKeys> keys(new TerminalKeys(fd));

    saved_settings = settings;
    static bool restore_at_exit = (std::atexit(restore_terminal), true);
    (void)restore_at_exit;
    install_signal_handlers();

    // One key at a time, no echo, every control key a code; Enter gives CR.
    settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    raw_fd = fd;
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        raw_fd = -1;
        remove_signal_handlers();
        return nullptr;
    }
    return keys;
}

TerminalKeys::~TerminalKeys() {
    restore_terminal();
    remove_signal_handlers();
}

std::optional<std::uint8_t> TerminalKeys::read_byte(int timeout_ms) {
    for (;;) {
        if (timeout_ms >= 0) {
            struct pollfd p {
                fd_, POLLIN, 0
            };
            int ready = ::poll(&p, 1, timeout_ms);
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return std::nullopt;
        }
        unsigned char byte;
        ssize_t n = ::read(fd_, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        return std::nullopt;
    }
}

// After an ESC: the rest of a key's sequence if one follows at once.
void TerminalKeys::read_escape_sequence() {
    std::string sequence = "\x1b";
    auto next = read_byte(kSequenceGapMs);
    if (next && (*next == '[' || *next == 'O')) {
        sequence += static_cast<char>(*next);
        bool csi = *next == '[';
        while (sequence.size() < kLongestSequence) {
            auto b = read_byte(kSequenceGapMs);
            if (!b) break;
            sequence += static_cast<char>(*b);
            bool console_function_key = csi && sequence == "\x1b[[";
            if (!csi || (is_final_byte(*b) && !console_function_key)) break;
        }
    } else if (next) {
        sequence += static_cast<char>(*next);
    }
    auto codes = pc_codes_for_escape_sequence(sequence);
    if (codes)
        pending_.insert(pending_.end(), codes->begin(), codes->end());
    else
        pending_.insert(pending_.end(), sequence.begin(), sequence.end());
}

std::optional<std::uint8_t> TerminalKeys::next_key() {
    if (pending_.empty()) {
        auto byte = read_byte(-1);
        if (!byte) return std::nullopt;
        if (*byte == 0x1B) {
            read_escape_sequence();
        } else {
            // The terminal's erase key is the PC's Backspace.
            bool erase = *byte == 0x7F && saved_settings.c_cc[VERASE] == 0x7F;
            pending_.push_back(erase ? 0x08 : *byte);
        }
    }
    std::uint8_t code = pending_.front();
    pending_.pop_front();
    return code;
}

}  // namespace vga400
