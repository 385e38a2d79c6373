// The files a run writes: an output that cannot be written ends the run
// with a message that names it and status 4, leaving no picture cut short;
// a trace cut by a signal ends at the end of a line and holds every access
// recorded before the signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/cleanups.h"
#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/run_program.h"
#include "tests/support/trace_file.h"

namespace vga400 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void make_file(const std::string& path) { std::ofstream(path) << "not a folder\n"; }

// The name of the first frame that ovak2 writes, from a run that can write it.
std::string first_frame_name() {
    std::string dir = test::make_temp_dir("frames");
    test::ProgramRun run = test::run_program("ovak2", "k", VGA400_DATA_DIR, {{"VGA400_FRAMES", dir}});
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return run.exit_status == 0 && !names.empty() ? names.front() : "";
}

// What stands in the way of an output. Pictures that fail are written
// through a link to /dev/full, which takes the file and refuses its bytes,
// as a full disk does.
enum class InTheWay { nothing, file, folder, link_to_full_device };

struct UnwritableCase {
    const char* name;
    const char* variable;
    const char* value;  // in the scratch folder, unless absolute
    InTheWay in_the_way;
    const char* in_the_way_at;  // in the scratch folder; kFirstFrame: the name of ovak2's first frame
    bool names_the_picture;     // the message names what is in the way, not the setting's path
    const char* action;
    const char* reason;
};
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kFirstFrame = "first frame";

class UnwritableOutput : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableOutput, EndsTheRunWithAMessageNamingTheFile) {
    const UnwritableCase& c = GetParam();
    std::string scratch = test::make_temp_dir("unwritable");
    std::string value = c.value[0] == '/' ? c.value : c.value[0] ? scratch + "/" + c.value : scratch;
    std::string blocker = c.in_the_way_at == kFirstFrame ? first_frame_name() : c.in_the_way_at;
    ASSERT_TRUE(c.in_the_way == InTheWay::nothing || !blocker.empty());
    blocker = scratch + "/" + blocker;
    switch (c.in_the_way) {
        case InTheWay::nothing: break;
        case InTheWay::file: make_file(blocker); break;
        case InTheWay::folder: fs::create_directory(blocker); break;
        case InTheWay::link_to_full_device: fs::create_symlink("/dev/full", blocker); break;
    }
    std::string named = c.names_the_picture ? blocker : value;

    test::ProgramRun run = test::run_program("ovak2", "k", VGA400_DATA_DIR, {{c.variable, value}});
    EXPECT_EQ(run.exit_status, kOutputFailedStatus) << run.err;
    EXPECT_EQ(run.err, std::string("vga400: cannot ") + c.action + " " + named + ": " + c.reason + "\n");
    if (c.in_the_way == InTheWay::link_to_full_device) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(blocker))) << "the picture that failed was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, UnwritableOutput,
    ::testing::Values(UnwritableCase{"TraceOnAFullDevice", "VGA400_TRACE", "/dev/full", InTheWay::nothing, "", false,
                                     "write the trace file", "No space left on device"},
                      UnwritableCase{"TraceInAMissingFolder", "VGA400_TRACE", "missing/trace.txt", InTheWay::nothing,
                                     "", false, "write the trace file", "No such file or directory"},
                      UnwritableCase{"TraceIsAFolder", "VGA400_TRACE", "trace", InTheWay::folder, "trace", false,
                                     "write the trace file", "Is a directory"},
                      UnwritableCase{"FramesFolderIsAFile", "VGA400_FRAMES", "file", InTheWay::file, "file", false,
                                     "make the frames folder", "Not a directory"},
                      UnwritableCase{"FramesFolderUnderAFile", "VGA400_FRAMES", "file/frames", InTheWay::file, "file",
                                     false, "make the frames folder", "Not a directory"},
                      UnwritableCase{"SnapshotsFolderUnderAFile", "VGA400_SNAPSHOTS", "file/shots", InTheWay::file,
                                     "file", false, "make the snapshots folder", "Not a directory"},
                      UnwritableCase{"SnapshotNameIsAFolder", "VGA400_SNAPSHOTS", "", InTheWay::folder,
                                     "keywait-01.png", true, "write the snapshot", "Is a directory"},
                      UnwritableCase{"SnapshotOnAFullDevice", "VGA400_SNAPSHOTS", "", InTheWay::link_to_full_device,
                                     "keywait-01.png", true, "write the snapshot", "No space left on device"},
                      UnwritableCase{"FrameOnAFullDevice", "VGA400_FRAMES", "", InTheWay::link_to_full_device,
                                     kFirstFrame, true, "write the frame", "No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

// The probe draws 64000 pixels, then waits in a long delay, in which the
// signal comes: every access before it is in the trace, no line cut.
class TraceCutBySignal : public ::testing::TestWithParam<int> {};

TEST_P(TraceCutBySignal, EndsAtTheEndOfALineWithEveryAccessBeforeTheSignal) {
    std::string dir = test::make_temp_dir("trace");
    std::string whole = dir + "/whole.txt", cut = dir + "/cut.txt";
    ASSERT_EQ(test::run_to_end({test::probe_path(), "keys", "0", "0"},
                               {{"VGA400_PACE", "fast"}, {"VGA400_KEYS", ""}, {"VGA400_TRACE", whole}}, 60s),
              0);
    std::vector<std::string> expected = test::read_trace_lines(whole);
    ASSERT_GE(expected.size(), 64000u);
    ASSERT_EQ(expected[expected.size() - 2], "delay 0");
    expected.resize(expected.size() - 2);  // the delay and the mode set after it
    expected.push_back("delay ea60");

    test::ChildProcess program({test::probe_path(), "keys", "60000", "0"}, test::make_temp_dir("cwd"),
                               {{"VGA400_PACE", "real"}, {"VGA400_KEYS", ""}, {"VGA400_TRACE", cut}});
    std::this_thread::sleep_for(2s);  // well into the delay
    ASSERT_TRUE(program.running());
    ::kill(program.pid(), GetParam());
    EXPECT_EQ(program.wait_for_exit(20s), -GetParam());

    std::string text = test::read_file_text(cut);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the last line is cut";
    std::vector<std::string> lines = test::read_trace_lines(cut);
    EXPECT_EQ(lines.size(), expected.size());
    EXPECT_TRUE(lines == expected) << "the trace differs from the accesses made before the signal";
}

INSTANTIATE_TEST_SUITE_P(Signals, TraceCutBySignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace vga400
