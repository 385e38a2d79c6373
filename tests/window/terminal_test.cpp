// Keys from a terminal: a program run in a pseudo-terminal reads single
// keystrokes without echo, Ctrl-C as code 3, and leaves the terminal as it
// found it however it ends and while job control stops it. Also the
// translation of the terminal's key sequences.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/terminal_keys.h"
#include "tests/support/child_process.h"
#include "tests/support/run_program.h"

namespace vga400 {
namespace {

using namespace std::chrono_literals;
using Codes = std::vector<std::uint8_t>;

// Compares the flag words and control characters one by one, because a memcmp over the whole
// struct would also take in its padding bytes. The line speeds are not compared.
bool same_settings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// A pseudo-terminal in the settings a new one has (echo, lines, signals).
class TerminalTest : public ::testing::Test {
protected:
    // The baseline is read before a program runs, since the tests later compare the terminal's
    // settings with `original_`. The master is marked close-on-exec so that a started program does
    // not keep it open too.
    void SetUp() override {
        ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        ASSERT_EQ(::tcgetattr(slave_, &original_), 0);
        // wait_for_raw() takes missing echo as the sign of key mode, so echo has to be on at the
        // start.
        ASSERT_TRUE(original_.c_lflag & ECHO);
    }
    void TearDown() override {
        ::close(master_);
        ::close(slave_);
    }

    // The program gets the slave side, and the fixture keeps its own `slave_` open until
    // TearDown(). That is why settings and unread output can still be fetched after the program
    // has exited.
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
            // The switch happens in another process at a moment the test can't know, so the
            // settings are read again every 5 ms until 20 seconds are up.
            if (!(settings().c_lflag & ECHO)) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // Bytes written to the master arrive at the slave as keyboard input. A failed ASSERT returns
    // from type() only; the calling test goes on.
    void type(std::string_view keys) const {
        ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // What the terminal showed: the program's output and any echo.
    std::string shown() {
        std::string all;
        struct pollfd p {
            master_, POLLIN, 0
        };
        // Reading ends after 200 ms without output, so call this once the program has exited or
        // has nothing more to print. What is read is used up: a later call returns only newer
        // output.
        while (::poll(&p, 1, 200) > 0) {
            char buffer[256];
            ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            all.append(buffer, static_cast<std::size_t>(n));
        }
        return all;
    }

    // What the terminal showed up to the end of `text`, waiting for it.
    std::string shown_until(std::string_view text) {
        std::string all;
        auto deadline = std::chrono::steady_clock::now() + 20s;
        struct pollfd p {
            master_, POLLIN, 0
        };
        while (all.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            // The short poll lets the loop check its deadline even when nothing arrives.
            if (::poll(&p, 1, 50) <= 0) continue;
            char byte;
            // Reading single bytes leaves whatever follows `text` in the terminal for a later
            // shown().
            if (::read(master_, &byte, 1) != 1) break;
            all += byte;
        }
        return all;
    }

    int master_ = -1;
    int slave_ = -1;
    termios original_{};
};

// The typed keys make exactly the seven codes the probe is asked for: 61, 03, 00 and 48 for Up,
// 0d, 1b and 62. The \r before each \n in the expected text is added by the terminal's output
// processing.
TEST_F(TerminalTest, KeysComeWithoutEchoCtrlCIsACodeAndTheTerminalIsRestored) {
    auto program = start({test::probe_path(), "keys", "0", "7"}, test::make_temp_dir("tty"));
    ASSERT_TRUE(wait_for_raw()) << "the terminal never left its line mode";
    termios raw = settings();
    // With ICANON off a read need not wait for Enter; with ISIG off byte 3 is plain input instead
    // of raising SIGINT.
    EXPECT_FALSE(raw.c_lflag & ICANON);
    EXPECT_FALSE(raw.c_lflag & ISIG);

    type("a\x03\x1b[A\r");  // a, Ctrl-C, Up, Enter
    std::this_thread::sleep_for(300ms);
    type("\x1b");  // Esc alone: no sequence follows
    // Without this pause Esc and b would lie close together and could be read as Alt-B.
    std::this_thread::sleep_for(300ms);
    type("b");
    ASSERT_EQ(program->wait_for_exit(20s), 0);
    // Only the program's own lines: nothing typed was echoed.
    EXPECT_EQ(shown(), "61\r\n03\r\n00\r\n48\r\n0d\r\n1b\r\n62\r\n");
    EXPECT_TRUE(same_settings(settings(), original_));
}

// Equal settings alone would also be found after a program that never touched the terminal, so the
// test checks the "echo off" line as well.
TEST_F(TerminalTest, RestoredWhenTheProgramEndsThroughExit) {
    auto program = start({test::probe_path(), "exit-at-once"}, test::make_temp_dir("tty"));
    ASSERT_EQ(program->wait_for_exit(20s), 0);
    EXPECT_EQ(shown(), "echo off\r\n");
    EXPECT_TRUE(same_settings(settings(), original_));
}

TEST_F(TerminalTest, RestoredWhenALoaderEndsTheProgram) {
    // No data files here: the cel loader gives up before the key wait.
    auto program = start({std::string(VGA400_BINARY_DIR) + "/bin/ovak9"}, test::make_temp_dir("empty"));
    // Giving up also ends with status 0, so it is the message that tells this path from an
    // ordinary run.
    ASSERT_EQ(program->wait_for_exit(20s), 0);
    EXPECT_NE(shown().find("scale.cel file not found"), std::string::npos);
    EXPECT_TRUE(same_settings(settings(), original_));
}

// GCC defines __SANITIZE_ADDRESS__ when building with AddressSanitizer. In other builds GTEST_SKIP
// returns at once, and the rest is compiled but not run.
TEST_F(TerminalTest, RestoredWhenASanitizerReportEndsTheProgram) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "not a sanitizing build";
#endif
    auto program = start({test::probe_path(), "sanitizer-report"}, test::make_temp_dir("tty"));
    std::optional<int> status = program->wait_for_exit(20s);
    ASSERT_TRUE(status);
    EXPECT_NE(*status, 0);
    EXPECT_NE(shown().find("AddressSanitizer"), std::string::npos);
    EXPECT_TRUE(same_settings(settings(), original_));
}

class TerminalSignal : public TerminalTest, public ::testing::WithParamInterface<int> {};

// The probe waits for one key that is never typed, so only the signal can end it. The signal must
// not be sent before key mode is on, or there might be nothing to restore.
TEST_P(TerminalSignal, RestoredAndTheSignalStillEndsTheProgram) {
    auto program = start({test::probe_path(), "keys", "0", "1"}, test::make_temp_dir("tty"));
    ASSERT_TRUE(wait_for_raw());
    ::kill(program->pid(), GetParam());
    // A negative status means death by that signal: SIGTERM is 15 and gives -15. Catching the
    // signal, restoring the terminal and then calling exit() would fail here.
    EXPECT_EQ(program->wait_for_exit(20s), -GetParam());
    EXPECT_TRUE(same_settings(settings(), original_));
}

// sigabbrev_np() turns SIGTERM into "TERM", which is a valid test name. SIGKILL could not be
// listed, as no program can catch it.
INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGPIPE, SIGALRM, SIGUSR1,
                                           SIGUSR2),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// The state letter of a process in /proc: 'T' while stopped.
char process_state(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The process name stands in parentheses and may itself contain spaces or ')', so the search
    // runs from the end. In "12 (a) b) T 1" the last ')' is at index 8 and the state at index 10.
    std::size_t end_of_name = line.rfind(')');
    // A process that is gone leaves the line empty and gives '?', so wait_for_state() runs on to
    // its deadline.
    return end_of_name == std::string::npos || end_of_name + 2 >= line.size() ? '?' : line[end_of_name + 2];
}

// kill() can return before the target has stopped, hence the polling.
bool wait_for_state(pid_t pid, char state) {
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (process_state(pid) == state) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// As after Ctrl-Z in a shell and then fg: the program runs as a foreground
// job of a session, as a shell starts it.
TEST_F(TerminalTest, StoppedTheTerminalIsTheUsersContinuedItsKeysAreRawAgain) {
    std::string job_runner = test::program_path("test-probes/foreground_job");
    auto program = start({job_runner, test::probe_path(), "keys", "0", "2"}, test::make_temp_dir("tty"));
    ASSERT_TRUE(wait_for_raw());
    pid_t job = ::tcgetpgrp(master_);  // the program's group holds the terminal
    ASSERT_GT(job, 0);
    // `program` is the job runner, while the signals below are meant for the probe. Using `job` as
    // a process id works because a group's id is the pid of its leader.
    ASSERT_NE(job, program->pid());
    type("a");
    // Read before the stop: a key that the terminal takes in while the
    // program is stopped is echoed, as the user's settings say.
    EXPECT_EQ(shown_until("61\r\n"), "61\r\n");
    // A stop handler that works only once would pass a single round.
    for (int round = 0; round < 2; ++round) {
        ::kill(job, SIGTSTP);
        ASSERT_TRUE(wait_for_state(job, 'T')) << "the program did not stop";
        EXPECT_TRUE(same_settings(settings(), original_)) << "stopped in round " << round;
        ::kill(job, SIGCONT);
        // Echo was back on during the stop, so seeing it off again shows that the program has
        // switched modes anew.
        ASSERT_TRUE(wait_for_raw()) << "not raw again in round " << round;
    }
    type("\x1b[A");
    ASSERT_EQ(program->wait_for_exit(20s), 0);
    // The probe was asked for two codes: 61 for a, then 00, the first half of Up. It ends there,
    // so 48 is never printed.
    EXPECT_EQ(shown(), "00\r\n");
    EXPECT_TRUE(same_settings(settings(), original_));
}

// One keystroke typed, then Enter after a pause: the codes the program reads.
struct KeystrokeCase {
    const char* name;
    std::string typed;
    // Empty when the keystroke is dropped; the Enter typed after it must still come through.
    Codes codes;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Failures then show the case's name instead of raw bytes.
void PrintTo(const KeystrokeCase& c, std::ostream* os) { *os << c.name; }

class TerminalKeystroke : public TerminalTest, public ::testing::WithParamInterface<KeystrokeCase> {};

TEST_P(TerminalKeystroke, GivesItsCodesAndNothingElse) {
    const KeystrokeCase& c = GetParam();
    // One more than the expected codes, for the Enter. Up gives 00 and 48, so the count is 3; a
    // dropped keystroke gives 1. Should a dropped one yield a code after all, the probe would end
    // on it and print that instead of 0d.
    std::string count = std::to_string(c.codes.size() + 1);
    auto program = start({test::probe_path(), "keys", "0", count}, test::make_temp_dir("tty"));
    ASSERT_TRUE(wait_for_raw());
    type(c.typed);
    std::this_thread::sleep_for(150ms);  // longer than the bytes of a sequence may lie apart
    type("\r");
    ASSERT_EQ(program->wait_for_exit(20s), 0);
    std::string expected;
    for (std::uint8_t code : c.codes) {
        char line[8];
        std::snprintf(line, sizeof line, "%02x\r\n", code);
        expected += line;
    }
    EXPECT_EQ(shown(), expected + "0d\r\n");
}

// Some cases depend on the pause before Enter: Esc O is Alt-O alone but also begins sequences such
// as Esc O P, and Esc [ 1 is dropped as unfinished. Characters outside ASCII arrive as UTF-8 and
// come out in code page 437, so c3 a9 becomes 82. The Alt-digit literal is split because "\x1b1"
// would be one hex escape.
INSTANTIATE_TEST_SUITE_P(
    Keystrokes, TerminalKeystroke,
    ::testing::Values(KeystrokeCase{"Letter", "a", {0x61}}, KeystrokeCase{"CtrlZ", "\x1a", {0x1A}},
                      KeystrokeCase{"EraseIsBackspace", "\x7f", {0x08}}, KeystrokeCase{"LoneEscape", "\x1b", {0x1B}},
                      KeystrokeCase{"TwoEscapes", "\x1b\x1b", {0x1B, 0x1B}},
                      KeystrokeCase{"Up", "\x1b[A", {0x00, 0x48}}, KeystrokeCase{"F12", "\x1b[24~", {0x00, 0x86}},
                      KeystrokeCase{"ShiftTab", "\x1b[Z", {0x00, 0x0F}}, KeystrokeCase{"AltQ", "\x1bq", {0x00, 0x10}},
                      KeystrokeCase{"AltL", "\x1bl", {0x00, 0x26}}, KeystrokeCase{"AltShiftM", "\x1bM", {0x00, 0x32}},
                      KeystrokeCase{"AltO", "\x1bO", {0x00, 0x18}},
                      KeystrokeCase{"LatinSmallEAcute", "\xc3\xa9", {0x82}},
                      KeystrokeCase{"LightShade", "\xe2\x96\x91", {0xB0}},
                      KeystrokeCase{"EuroSignNotOnThePage", "\xe2\x82\xac", {}},
                      KeystrokeCase{"FourByteCharacterNotOnThePage", "\xf0\x9f\x98\x80", {}},
                      KeystrokeCase{"LoneContinuationByte", "\x80", {}}, KeystrokeCase{"CharacterCutShort", "\xc3", {}},
                      KeystrokeCase{"CharacterCutByALetter", "\xc3z", {0x7A}},
                      KeystrokeCase{"UnknownNumberDroppedWhole", "\x1b[99~", {}},
                      KeystrokeCase{"UnknownFinalDroppedWhole", "\x1b[1;5X", {}},
                      KeystrokeCase{"OverlongSequenceDroppedWhole", "\x1b[1111111111111111111111111~", {}},
                      KeystrokeCase{"SequenceCutShortDropped", "\x1b[1", {}},
                      KeystrokeCase{"AltDigitDropped",
                                    "\x1b"
                                    "1",
                                    {}},
                      KeystrokeCase{"SequenceThenEscape", "\x1b[B\x1b", {0x00, 0x50, 0x1B}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SequenceCase {
    const char* name;
    const char* sequence;
    // nullopt when the sequence stands for no PC key.
    std::optional<Codes> codes;
};
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class TerminalSequence : public ::testing::TestWithParam<SequenceCase> {};

// Calls the translation directly, with no terminal or child process, so timing plays no part.
TEST_P(TerminalSequence, GivesTheExtendedCode) {
    EXPECT_EQ(pc_codes_for_escape_sequence(GetParam().sequence), GetParam().codes);
}

// Terminals differ in what they send, so one key may have several spellings: Esc [ H and Esc [ 1 ~
// both give 00 47. A modifier parameter is ignored for Up, where 1;5A still gives 48, but
// Shift-Tab is not accepted with a parameter. A lone Esc has no translation here, though the
// keystroke test above reads it as 1b.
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
        SequenceCase{"ShiftTab", "\x1b[Z", Codes{0x00, 0x0F}}, SequenceCase{"AltX", "\x1bx", Codes{0x00, 0x2D}},
        SequenceCase{"AltShiftA",
                     "\x1b"
                     "A",
                     Codes{0x00, 0x1E}},
        SequenceCase{"AltP", "\x1bp", Codes{0x00, 0x19}}, SequenceCase{"AltZ", "\x1bz", Codes{0x00, 0x2C}},
        SequenceCase{"AltO", "\x1bO", Codes{0x00, 0x18}},
        SequenceCase{"AltDigit",
                     "\x1b"
                     "5",
                     std::nullopt},
        SequenceCase{"UnknownNumber", "\x1b[99~", std::nullopt}, SequenceCase{"UnknownFinal", "\x1b[X", std::nullopt},
        SequenceCase{"ShiftTabWithParameter", "\x1b[2Z", std::nullopt},
        SequenceCase{"HugeNumber", "\x1b[123456789~", std::nullopt}, SequenceCase{"LoneEscape", "\x1b", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vga400
