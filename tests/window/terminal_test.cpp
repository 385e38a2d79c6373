// Keys from a terminal: a program run in a pseudo-terminal reads single
// keys without echo, Ctrl-C as code 3, and leaves the terminal as it found
// it however it ends. Also the translation of the terminal's key sequences.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/terminal_keys.h"
#include "tests/support/run_program.h"
#include "tests/window/child_process.h"

namespace vga400 {
namespace {

using namespace std::chrono_literals;
using Codes = std::vector<std::uint8_t>;

bool same_settings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// A pseudo-terminal in the settings a new one has (echo, lines, signals).
class TerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        ASSERT_EQ(::tcgetattr(slave_, &original_), 0);
        ASSERT_TRUE(original_.c_lflag & ECHO);
    }
    void TearDown() override {
        ::close(master_);
        ::close(slave_);
    }

    std::unique_ptr<test::ChildProcess> start(const std::vector<std::string>& argv, const std::string& dir) {
        return std::make_unique<test::ChildProcess>(
            argv, dir, std::map<std::string, std::string>{{"VGA400_DISPLAY", "none"}}, slave_);
    }

    termios settings() const {
        termios now{};
        ::tcgetattr(slave_, &now);
        return now;
    }

    // The program has put the terminal into its key mode.
    bool wait_for_raw() const {
        auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!(settings().c_lflag & ECHO)) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    void type(std::string_view keys) const {
        ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // What the terminal showed: the program's output and any echo.
    std::string shown() {
        std::string all;
        struct pollfd p {
            master_, POLLIN, 0
        };
        while (::poll(&p, 1, 200) > 0) {
            char buffer[256];
            ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            all.append(buffer, static_cast<std::size_t>(n));
        }
        return all;
    }

    int master_ = -1;
    int slave_ = -1;
    termios original_{};
};

TEST_F(TerminalTest, KeysComeWithoutEchoCtrlCIsACodeAndTheTerminalIsRestored) {
    auto program = start({test::probe_path(), "keys", "0", "7"}, test::make_temp_dir("tty"));
    ASSERT_TRUE(wait_for_raw()) << "the terminal never left its line mode";
    termios raw = settings();
    EXPECT_FALSE(raw.c_lflag & ICANON);
    EXPECT_FALSE(raw.c_lflag & ISIG);

    type("a\x03\x1b[A\r");  // a, Ctrl-C, Up, Enter
    std::this_thread::sleep_for(300ms);
    type("\x1b");  // Esc alone: no sequence follows
    std::this_thread::sleep_for(300ms);
    type("b");
    ASSERT_EQ(program->wait_for_exit(20s), 0);
    // Only the program's own lines: nothing typed was echoed.
    EXPECT_EQ(shown(), "61\r\n03\r\n00\r\n48\r\n0d\r\n1b\r\n62\r\n");
    EXPECT_TRUE(same_settings(settings(), original_));
}

TEST_F(TerminalTest, RestoredWhenTheProgramEndsThroughExit) {
    auto program = start({test::probe_path(), "exit-at-once"}, test::make_temp_dir("tty"));
    ASSERT_EQ(program->wait_for_exit(20s), 0);
    EXPECT_EQ(shown(), "echo off\r\n");
    EXPECT_TRUE(same_settings(settings(), original_));
}

TEST_F(TerminalTest, RestoredWhenALoaderEndsTheProgram) {
    // No data files here: the cel loader gives up before the key wait.
    auto program = start({std::string(VGA400_BINARY_DIR) + "/bin/ovak9"}, test::make_temp_dir("empty"));
    ASSERT_EQ(program->wait_for_exit(20s), 0);
    EXPECT_NE(shown().find("scale.cel file not found"), std::string::npos);
    EXPECT_TRUE(same_settings(settings(), original_));
}

class TerminalSignal : public TerminalTest, public ::testing::WithParamInterface<int> {};

TEST_P(TerminalSignal, RestoredAndTheSignalStillEndsTheProgram) {
    auto program = start({test::probe_path(), "keys", "0", "1"}, test::make_temp_dir("tty"));
    ASSERT_TRUE(wait_for_raw());
    ::kill(program->pid(), GetParam());
    EXPECT_EQ(program->wait_for_exit(20s), -GetParam());
    EXPECT_TRUE(same_settings(settings(), original_));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

struct SequenceCase {
    const char* name;
    const char* sequence;
    std::optional<Codes> codes;
};
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class TerminalSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TerminalSequence, GivesTheExtendedCode) {
    EXPECT_EQ(pc_codes_for_escape_sequence(GetParam().sequence), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, TerminalSequence,
    ::testing::Values(
        SequenceCase{"Up", "\x1b[A", Codes{0x00, 0x48}}, SequenceCase{"Down", "\x1b[B", Codes{0x00, 0x50}},
        SequenceCase{"Right", "\x1b[C", Codes{0x00, 0x4D}}, SequenceCase{"Left", "\x1bOD", Codes{0x00, 0x4B}},
        SequenceCase{"HomeXterm", "\x1b[H", Codes{0x00, 0x47}}, SequenceCase{"HomeVt", "\x1b[1~", Codes{0x00, 0x47}},
        SequenceCase{"EndSs3", "\x1bOF", Codes{0x00, 0x4F}}, SequenceCase{"EndRxvt", "\x1b[8~", Codes{0x00, 0x4F}},
        SequenceCase{"Insert", "\x1b[2~", Codes{0x00, 0x52}}, SequenceCase{"Delete", "\x1b[3~", Codes{0x00, 0x53}},
        SequenceCase{"PageUp", "\x1b[5~", Codes{0x00, 0x49}}, SequenceCase{"PageDown", "\x1b[6~", Codes{0x00, 0x51}},
        SequenceCase{"F1Ss3", "\x1bOP", Codes{0x00, 0x3B}}, SequenceCase{"F4Ss3", "\x1bOS", Codes{0x00, 0x3E}},
        SequenceCase{"F1LinuxConsole", "\x1b[[A", Codes{0x00, 0x3B}},
        SequenceCase{"F5LinuxConsole", "\x1b[[E", Codes{0x00, 0x3F}}, SequenceCase{"F5", "\x1b[15~", Codes{0x00, 0x3F}},
        SequenceCase{"F6", "\x1b[17~", Codes{0x00, 0x40}}, SequenceCase{"F10", "\x1b[21~", Codes{0x00, 0x44}},
        SequenceCase{"F11", "\x1b[23~", Codes{0x00, 0x85}}, SequenceCase{"F12", "\x1b[24~", Codes{0x00, 0x86}},
        SequenceCase{"CtrlUpModifierIgnored", "\x1b[1;5A", Codes{0x00, 0x48}},
        SequenceCase{"ShiftF5ModifierIgnored", "\x1b[15;2~", Codes{0x00, 0x3F}},
        SequenceCase{"UnknownNumber", "\x1b[99~", std::nullopt}, SequenceCase{"UnknownFinal", "\x1b[Z", std::nullopt},
        SequenceCase{"HugeNumber", "\x1b[123456789~", std::nullopt}, SequenceCase{"AltLetter", "\x1bx", std::nullopt},
        SequenceCase{"LoneEscape", "\x1b", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vga400
