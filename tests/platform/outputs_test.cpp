// The files a run writes: an output that cannot be written ends the run
// with a message that names it and status 4, leaving no picture cut short;
// a trace cut by a signal ends at the end of a line and holds every access
// recorded before the signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/cleanups.h"
#include "tests/support/run_program.h"
#include "tests/window/child_process.h"

namespace vga400 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Env = std::map<std::string, std::string>;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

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

struct UnwritableCase {
    const char* name;
    // Prepares the scratch folder; gives the settings and the path the
    // message must name.
    std::function<Env(const std::string& scratch, std::string& path)> set_up;
    const char* message;  // what cannot be done, before the path
    const char* reason;
    bool picture_removed = false;  // a picture that was begun is gone
};
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class UnwritableOutput : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableOutput, EndsTheRunWithAMessageNamingTheFile) {
    const UnwritableCase& c = GetParam();
    std::string scratch = test::make_temp_dir("unwritable");
    std::string path;
    Env env = c.set_up(scratch, path);
    ASSERT_FALSE(path.empty());
    test::ProgramRun run = test::run_program("ovak2", "k", VGA400_DATA_DIR, env);
    EXPECT_EQ(run.exit_status, kOutputFailedStatus) << run.err;
    EXPECT_EQ(run.err, std::string("vga400: cannot ") + c.message + " " + path + ": " + c.reason + "\n");
    if (c.picture_removed) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << "the picture that failed was left behind";
    }
}

// Pictures that fail are written through a link to /dev/full, which takes
// the file and refuses its bytes, as a full disk does.
Env snapshot_on_full_device(const std::string& scratch, std::string& path) {
    path = scratch + "/keywait-01.png";
    fs::create_symlink("/dev/full", path);
    return {{"VGA400_SNAPSHOTS", scratch}};
}

Env frame_on_full_device(const std::string& scratch, std::string& path) {
    std::string name = first_frame_name();
    if (name.empty()) return {};
    path = scratch + "/" + name;
    fs::create_symlink("/dev/full", path);
    return {{"VGA400_FRAMES", scratch}};
}

INSTANTIATE_TEST_SUITE_P(Outputs, UnwritableOutput,
                         ::testing::Values(UnwritableCase{"TraceOnAFullDevice",
                                                          [](const std::string&, std::string& path) {
                                                              path = "/dev/full";
                                                              return Env{{"VGA400_TRACE", path}};
                                                          },
                                                          "write the trace file", "No space left on device"},
                                           UnwritableCase{"TraceInAMissingFolder",
                                                          [](const std::string& scratch, std::string& path) {
                                                              path = scratch + "/missing/trace.txt";
                                                              return Env{{"VGA400_TRACE", path}};
                                                          },
                                                          "write the trace file", "No such file or directory"},
                                           UnwritableCase{"TraceIsAFolder",
                                                          [](const std::string& scratch, std::string& path) {
                                                              path = scratch;
                                                              return Env{{"VGA400_TRACE", path}};
                                                          },
                                                          "write the trace file", "Is a directory"},
                                           UnwritableCase{"FramesFolderIsAFile",
                                                          [](const std::string& scratch, std::string& path) {
                                                              path = scratch + "/file";
                                                              make_file(path);
                                                              return Env{{"VGA400_FRAMES", path}};
                                                          },
                                                          "make the frames folder", "Not a directory"},
                                           UnwritableCase{"FramesFolderUnderAFile",
                                                          [](const std::string& scratch, std::string& path) {
                                                              make_file(scratch + "/file");
                                                              path = scratch + "/file/frames";
                                                              return Env{{"VGA400_FRAMES", path}};
                                                          },
                                                          "make the frames folder", "Not a directory"},
                                           UnwritableCase{"SnapshotsFolderUnderAFile",
                                                          [](const std::string& scratch, std::string& path) {
                                                              make_file(scratch + "/file");
                                                              path = scratch + "/file/shots";
                                                              return Env{{"VGA400_SNAPSHOTS", path}};
                                                          },
                                                          "make the snapshots folder", "Not a directory"},
                                           UnwritableCase{"SnapshotNameIsAFolder",
                                                          [](const std::string& scratch, std::string& path) {
                                                              path = scratch + "/keywait-01.png";
                                                              fs::create_directory(path);
                                                              return Env{{"VGA400_SNAPSHOTS", scratch}};
                                                          },
                                                          "write the snapshot", "Is a directory"},
                                           UnwritableCase{"SnapshotOnAFullDevice", snapshot_on_full_device,
                                                          "write the snapshot", "No space left on device", true},
                                           UnwritableCase{"FrameOnAFullDevice", frame_on_full_device, "write the frame",
                                                          "No space left on device", true}),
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
    std::vector<std::string> expected = lines_of(slurp(whole));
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

    std::string text = slurp(cut);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the last line is cut";
    std::vector<std::string> lines = lines_of(text);
    EXPECT_EQ(lines.size(), expected.size());
    EXPECT_TRUE(lines == expected) << "the trace differs from the accesses made before the signal";
}

INSTANTIATE_TEST_SUITE_P(Signals, TraceCutBySignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace vga400
