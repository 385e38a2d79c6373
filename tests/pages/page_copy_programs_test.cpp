// ovak10, ovak13 and ovak14 headless: the screen at each key wait, computed
// here from "maul01.pcx" in the data folder, and the ends of a run without
// that file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/data_picture.h"
#include "tests/support/run_program.h"
#include "tests/support/screen_check.h"
#include "tests/support/trace_file.h"

namespace vga400::test {
namespace {

// Expected screens are written as pixel rules, functions of x and y over the decoded picture, so a
// test names a rule for each key wait instead of storing images.
class PageCopyProgram : public Maul01ProgramTest {
protected:
    // The screen of one key wait: 320 x 400 in the picture's palette, each
    // pixel as the rule says.
    static void expect_screen(const std::string& snapshot, const PixelRule& rule, const std::string& what) {
        // The test:: prefix is needed: without it the name finds this member, which hides the free
        // function that takes a palette.
        test::expect_screen(snapshot, picture().palette6, rule, what);
    }

    // Integer division stretches 200 picture rows over 400: row 0 lands on screen rows 0 and 1,
    // row 199 on rows 398 and 399.
    static std::uint8_t doubled(int x, int y) { return picture().at(x, y / 2); }
    // The row test comes first, so the picture is not asked for a row past 199.
    static std::uint8_t upper_half(int x, int y) { return y < 200 ? picture().at(x, y) : 0; }

    // The checks are EXPECT, since ASSERT cannot be used in a function that returns a value. A
    // failed run therefore still returns its snapshots, and each test checks their number before
    // it indexes them.
    static ProgramRun run(const std::string& program, const std::string& keys,
                          const std::map<std::string, std::string>& env = {}) {
        ProgramRun r = run_program(program, keys, VGA400_DATA_DIR, env);
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_EQ(r.out, "") << "nothing on standard output on a normal run";
        return r;
    }
};

TEST_F(PageCopyProgram, Ovak14ShowsThePictureAboveThenItsTopLeft80By110PixelsAgainAtColumns80To159OfRows201To310) {
    // If the corner were all colour 0, the second screen would equal the first and the test would
    // pass with no copy made.
    int coloured = 0;
    for (int y = 0; y < 110; ++y)
        for (int x = 0; x < 80; ++x) coloured += picture().at(x, y) != 0;
    ASSERT_GT(coloured, 0) << "the copied corner must show against colour 0";

    ProgramRun r = run("ovak14", "ab");
    ASSERT_EQ(r.snapshots.size(), 2u) << "two key waits";
    expect_screen(r.snapshots[0], upper_half, "first key wait: rows 0 to 199 the picture, the rest colour 0");
    expect_screen(
        r.snapshots[1],
        [](int x, int y) {
            // Screen pixel (80, 201) takes picture pixel (0, 0), and (159, 310) takes (79, 109).
            // Row 200 stays colour 0 between the picture and its copy.
            bool copy = x >= 80 && x < 160 && y >= 201 && y <= 310;
            return copy ? picture().at(x - 80, y - 201) : upper_half(x, y);
        },
        "second key wait: the corner again below the picture");
}

TEST_F(PageCopyProgram, Ovak10ShowsTheSamePictureBeforeAndAfterSwitchingToThePage1Copy) {
    std::string dir = make_temp_dir("ovak10-trace");
    ProgramRun r = run("ovak10", "ab", {{"VGA400_TRACE", dir + "/trace.txt"}});
    ASSERT_EQ(r.snapshots.size(), 2u) << "two key waits";
    expect_screen(r.snapshots[0], doubled, "first key wait: each picture row on two page rows");
    expect_screen(r.snapshots[1], doubled, "second key wait: the same picture from page 1");

    // Between the keys: the latch copy into page 1, and page 1 shown last.
    std::vector<std::string> step = trace_after_key_wait(read_trace_lines(dir + "/trace.txt"), 1);
    int stores_to_page1 = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test that adds 0 or 1.
    for (const std::string& line : step) stores_to_page1 += line.rfind("st8 a7d0 ", 0) == 0;
    // A page is 320 x 400 = 128000 pixels, and one latch store moves four of them, which gives
    // 32000 stores.
    EXPECT_EQ(stores_to_page1, 32000);
    // Two lines must exist before the range from end() - 2 is formed.
    ASSERT_GE(step.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(step.end() - 2, step.end()),
              (std::vector<std::string>{"out8 3d4 c", "out8 3d5 7d"}));
}

TEST_F(PageCopyProgram, Ovak13ShowsThePictureThenOneColourThenThePictureAgain) {
    std::string dir = make_temp_dir("ovak13-trace");
    ProgramRun r = run("ovak13", "abc", {{"VGA400_TRACE", dir + "/trace.txt"}});
    ASSERT_EQ(r.snapshots.size(), 3u) << "three key waits";
    expect_screen(r.snapshots[0], doubled, "first key wait: the picture on page 0");
    expect_screen(
        r.snapshots[1], [](int, int) { return std::uint8_t{0}; }, "second key wait: empty page 1");
    expect_screen(r.snapshots[2], doubled, "third key wait: the picture copied into the shown page 1");
    // The whole step is compared, so one extra line, such as a status read or a memory store,
    // fails the test.
    EXPECT_EQ(trace_after_key_wait(read_trace_lines(dir + "/trace.txt"), 1),
              (std::vector<std::string>{"out8 3d4 c", "out8 3d5 7d"}))
        << "page 1 shown at once, with no retrace wait";
}

class WithoutPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(WithoutPicture, PrintsTheNotFoundMessageAndEndsWithStatus0BeforeAnyKeyWait) {
    std::string empty = make_temp_dir("no-picture");
    // Three keys are enough for each of the programs, so an empty snapshot list cannot come from a
    // lack of keys. The empty folder also receives the trace.
    ProgramRun r = run_program(GetParam(), "abc", empty, {{"VGA400_TRACE", empty + "/trace.txt"}});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out, "maul01.pcx file not found\n.");
    EXPECT_TRUE(r.snapshots.empty()) << "no key wait reached";
    std::vector<std::string> lines = read_trace_lines(empty + "/trace.txt");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "mode 13");
    for (const std::string& line : lines) EXPECT_NE(line, "mode 3") << "the display stays in the planar mode";
}

INSTANTIATE_TEST_SUITE_P(Programs, WithoutPicture, ::testing::Values("ovak10", "ovak13", "ovak14"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace vga400::test
