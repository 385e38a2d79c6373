// The four driver demonstrations run headless with keys; the screen at each
// key wait is what a person would see, computed here from what the programs
// draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/adapter/bios_modes.h"
#include "tests/support/files.h"
#include "tests/support/run_program.h"
#include "tests/support/screen_check.h"
#include "tests/support/trace_file.h"

namespace vga400 {
namespace {

// Page 0 of a freshly entered planar mode, in the BIOS's default palette.
Frame blank_page() {
    // The tests compare whole screens, so every pixel not set afterwards is expected to be colour
    // 0.
    Frame f;
    f.width = 320;
    f.height = 400;
    f.pixels.assign(320 * 400, 0);
    f.palette = default_palette_256();
    return f;
}

// The coordinates are not checked: x must stay in 0..319 and y in 0..399, or the write lands on
// another row or outside the vector.
void set(Frame& f, int x, int y, std::uint8_t c) { f.pixels[static_cast<std::size_t>(y) * 320 + x] = c; }

Frame ovak2_screen() {
    Frame f = blank_page();
    set(f, 100, 100, 50);
    set(f, 210, 210, 170);
    set(f, 210, 300, 170);
    return f;
}

Frame ovak3_screen() {
    Frame f = blank_page();
    // From (0,0) toward (319,399), y-major: x steps when the error passes 399.
    int x = 0, err = 399 / 2;
    // The error starts at 199. Row 0 draws x = 0, then 199 + 319 = 518 passes 399, so x becomes 1
    // and the error 119; row 1 brings 438, so x becomes 2 and the error 39; row 2 brings 358 and x
    // stays 2 for row 3. The loop stops before row 399, so the last point is (318, 398) and the
    // end point itself stays black.
    for (int y = 0; y < 399; ++y) {
        set(f, x, y, 170);
        err += 319;
        if (err > 399) {
            ++x;
            err -= 399;
        }
    }
    // Drawn after the slanted line, so the crossing at (60, 75) is expected in colour 70, not 170.
    // Rows 350 to 399 of the column stay black.
    for (int y = 0; y < 350; ++y) set(f, 60, y, 70);
    return f;
}

Frame ovak4_screen() {
    Frame f = blank_page();
    f.pixels.assign(320 * 400, 200);
    return f;
}

// The picture is held as a function, so it is built inside the running test and not while the
// cases are being registered.
struct ProgramCase {
    const char* program;
    std::function<Frame()> screen;
};

// GoogleTest finds this by argument-dependent lookup and shows the program's name for a case in
// place of its raw bytes.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.program; }

class DriverProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(DriverProgram, ShowsItsPictureAtTheKeyWaitAndEndsNormally) {
    const ProgramCase& c = GetParam();
    test::ProgramRun run = test::run_program(c.program, "x", VGA400_DATA_DIR);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out, "") << "nothing on standard output on a normal run";
    // Must be an ASSERT: with no snapshot, the index 0 below would be out of range.
    ASSERT_EQ(run.snapshots.size(), 1u) << "one key wait";
    Frame expected = c.screen();
    test::expect_screen(
        run.snapshots[0], expected.palette, [&](int x, int y) { return expected.at(x, y); }, "the key wait");
}

INSTANTIATE_TEST_SUITE_P(Programs, DriverProgram,
                         ::testing::Values(ProgramCase{"ovak1", blank_page}, ProgramCase{"ovak2", ovak2_screen},
                                           ProgramCase{"ovak3", ovak3_screen}, ProgramCase{"ovak4", ovak4_screen}),
                         [](const auto& info) { return std::string(info.param.program); });

TEST(DriverPrograms, SnapshotsGoIntoAFolderMadeForThem) {
    // Three levels are absent below the temporary folder, so creating just the last one would not
    // be enough.
    std::string dir = test::make_temp_dir("made") + "/not/yet/there";
    test::ProgramRun run = test::run_program("ovak4", "k", VGA400_DATA_DIR, {{"VGA400_SNAPSHOTS", dir}});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir + "/keywait-01.png"));
}

TEST(DriverPrograms, Ovak1RunsInAFolderWithoutDataFiles) {
    std::string empty = test::make_temp_dir("empty");
    test::ProgramRun run = test::run_program("ovak1", "q", empty);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.snapshots.size(), 1u);
}

TEST(DriverPrograms, AnyKeyEndsAKeyWaitCtrlCAndExtendedKeysIncluded) {
    // The doubled backslashes pass the escapes as plain text, so "\\x00\\x3b" holds no real zero
    // byte that would end the C string early.
    for (const char* keys : {"\\x03", "\\x1b", "\\x00\\x3b", "\\x0d"}) {
        test::ProgramRun run = test::run_program("ovak1", keys, VGA400_DATA_DIR);
        EXPECT_EQ(run.exit_status, 0) << keys << ": " << run.err;
    }
}

TEST(DriverPrograms, AKeyWaitAfterTheKeysRunOutEndsTheRunWithAMessage) {
    test::ProgramRun run = test::run_program("ovak2", "", VGA400_DATA_DIR);
    EXPECT_NE(run.exit_status, 0);
    EXPECT_NE(run.err.find("key"), std::string::npos) << run.err;
    EXPECT_EQ(run.snapshots.size(), 1u) << "the screen of that key wait is still written";
}

TEST(DriverPrograms, TheTraceRecordsTheWholeRun) {
    std::string dir = test::make_temp_dir("trace");
    test::ProgramRun run = test::run_program("ovak2", "k", VGA400_DATA_DIR, {{"VGA400_TRACE", dir + "/trace.txt"}});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = test::read_trace_lines(dir + "/trace.txt");
    // Four lines keep the first line distinct from the three counted back from the end, and keep
    // size - 3 from wrapping below zero.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "mode 13");
    EXPECT_EQ(lines[lines.size() - 2], "key 6b");
    EXPECT_EQ(lines.back(), "mode 3");
    // The offset is 300 rows x 80 bytes + 210 / 4 = 24052 = 5DF4h, and colour 170 is AAh. As the
    // last write before the key, it also shows that drawing ends before the wait.
    EXPECT_EQ(lines[lines.size() - 3], "st8 a000 5df4 aa");  // (210, 300) in colour 170
}

// Frames depend on virtual time alone: real and fast pace give the same files.
TEST(DriverPrograms, RealAndFastPaceGiveTheSameFrames) {
    // Keys are the pace, a slash and the file name, so both runs share one map and a file's twin
    // differs in the prefix alone.
    std::map<std::string, std::string> frames;
    for (const char* pace : {"fast", "real"}) {
        std::string dir = test::make_temp_dir(std::string("frames-") + pace);
        test::ProgramRun run =
            test::run_program("ovak4", "k", VGA400_DATA_DIR, {{"VGA400_PACE", pace}, {"VGA400_FRAMES", dir}});
        ASSERT_EQ(run.exit_status, 0) << run.err;
        std::string listing;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            frames[std::string(pace) + "/" + entry.path().filename().string()] = test::read_file_text(entry.path());
    }
    // Without this, two runs that wrote no frames would pass as equal.
    ASSERT_FALSE(frames.empty());
    std::size_t fast = 0;
    for (const auto& [name, bytes] : frames) {
        if (name.rfind("fast/", 0) != 0) continue;
        ++fast;
        auto twin = frames.find("real/" + name.substr(5));
        ASSERT_NE(twin, frames.end()) << name;
        EXPECT_EQ(twin->second, bytes) << name;
    }
    // The loop finds a twin for each fast frame; the count also catches a frame that only the real
    // pace wrote.
    EXPECT_EQ(2 * fast, frames.size());
}

}  // namespace
}  // namespace vga400
