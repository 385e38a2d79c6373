// ovak15 headless: the screen at its four key waits and every frame of its
// three effects, computed here from "maul01.pcx" in the data folder; the
// effects' steps in the trace; and the end of a run without that file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/effects/dac_steps.h"
#include "tests/effects/palettes.h"
#include "tests/support/data_picture.h"
#include "tests/support/frame_files.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"
#include "tests/support/screen_check.h"
#include "tests/support/trace_file.h"

namespace vga400::test {
namespace {

namespace fs = std::filesystem;

constexpr double kPauseSeconds = 0.1;

struct ShownFrame {
    unsigned long number = 0;  // frames since the start of the run
    Frame frame;
};

// Files that do not read as a PNG are left out. The order is that of saved_frame_files, and the
// indexes used below rely on it running forward in time.
std::vector<ShownFrame> read_frames(const std::string& dir) {
    std::vector<ShownFrame> frames;
    for (const FrameFile& file : saved_frame_files(dir))
        if (std::optional<Frame> frame = read_png(file.path)) frames.push_back({file.number, *frame});
    return frames;
}

class Ovak15 : public Maul01ProgramTest {
protected:
    static const Palette& colours() { return picture().palette6; }

    // After as many passes as the largest distance, the last component has reached its grey.
    static Palette grey() { return toward_grey(colours(), passes_to_grey(colours())); }

    static ProgramRun run(const std::string& keys, const std::map<std::string, std::string>& env = {}) {
        ProgramRun r = run_program("ovak15", keys, VGA400_DATA_DIR, env);
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_EQ(r.out, "") << "nothing on standard output on a normal run";
        return r;
    }

    // The picture over the whole of page 0, each of its rows on two page
    // rows.
    static std::uint8_t doubled(int x, int y) { return picture().at(x, y / 2); }

    static void expect_snapshot(const std::string& path, const Palette& palette, const std::string& what) {
        expect_screen(path, palette, doubled, what);
    }

    // The frames of one effect, frames[begin, end): each shows the picture
    // in the palette of one of the effect's steps, later steps in later
    // frames, step k at frame first + k x spacing, and the last one the last
    // step's. Returns the spacing in frames.
    static int expect_paced_steps(const std::vector<ShownFrame>& frames, std::size_t begin, std::size_t end,
                                  const std::vector<Palette>& steps) {
        // Steps that write what the screen showed before change nothing.
        int previous = -1;
        // frames[begin - 1] is the screen before the effect, so begin must be at least 1.
        // fade_in's first step, level 100, equals the picture already shown, and fade_out's level
        // 0 the black screen, so no frame is expected for either.
        while (previous + 1 < static_cast<int>(steps.size()) && steps[previous + 1] == frames[begin - 1].frame.palette)
            ++previous;
        std::vector<std::pair<unsigned long, int>> shown;  // frame number, step
        for (std::size_t i = begin; i < end; ++i) {
            // The search begins after the last matched step, so a frame that goes back to an
            // earlier step fails, while a step that left no frame may be skipped.
            auto step = std::find(steps.begin() + previous + 1, steps.end(), frames[i].frame.palette);
            EXPECT_NE(step, steps.end()) << "frame " << frames[i].number << " shows no later step's palette";
            if (step == steps.end()) return 0;
            previous = static_cast<int>(step - steps.begin());
            shown.emplace_back(frames[i].number, previous);
            expect_screen(frames[i].frame, *step, doubled);
        }
        EXPECT_EQ(previous, static_cast<int>(steps.size()) - 1) << "the effect ends at its last step";
        EXPECT_GE(shown.size(), 2u);
        if (shown.size() < 2) return 0;
        auto [first_frame, first_step] = shown.front();
        auto [last_frame, last_step] = shown.back();
        // Later frames match later steps, so the divisor is at least 1 once two frames are shown.
        // A remainder lost in the division shows up below, where each frame must lie exactly on
        // the pace: with a spacing of 8, step 3 comes 16 frames after step 1.
        int spacing = static_cast<int>(last_frame - first_frame) / (last_step - first_step);
        for (auto [number, step] : shown)
            EXPECT_EQ(number, first_frame + static_cast<unsigned long>((step - first_step) * spacing))
                << "step " << step << " out of pace";
        return spacing;
    }
};

// One snapshot is taken at each key wait, so snapshots[n] shows the screen after n effects.
// fade_out stops at level 99, which is why the third is not the full palette.
TEST_F(Ovak15, ShowsThePictureThenBlackThenLevel99ThenGreyAtItsFourKeyWaits) {
    // All four keys are there from the start: the effects leave them to the
    // key waits, one each.
    ProgramRun r = run("abcd");
    ASSERT_EQ(r.snapshots.size(), 4u) << "four key waits";
    expect_snapshot(r.snapshots[0], colours(), "first key wait: the picture in its own palette");
    expect_snapshot(r.snapshots[1], Palette{}, "second key wait: black after fade_in");
    expect_snapshot(r.snapshots[2], at_level(colours(), 99), "third key wait: level 99 after fade_out");
    expect_snapshot(r.snapshots[3], grey(), "fourth key wait: every entry grey, the block freed");
}

TEST_F(Ovak15, EachEffectStepWaitsForARetraceWritesTheDacAndPauses100Ms) {
    std::string dir = make_temp_dir("ovak15-trace");
    ProgramRun r = run("abcd", {{"VGA400_TRACE", dir + "/trace.txt"}});
    std::vector<std::string> lines = read_trace_lines(dir + "/trace.txt");
    // rfind with position 0 matches only at the start of the line, so this counts lines that begin
    // with "key ".
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("key ", 0) == 0; }),
              4)
        << "the effects read no key";

    for (const std::string& line : trace_after_key_wait(lines, 0))
        EXPECT_TRUE(line.rfind("out8 3c8", 0) != 0 && line.rfind("out8 3c9", 0) != 0)
            << "before the first key the palette goes through the BIOS: " << line;

    struct Effect {
        const char* what;
        std::vector<Palette> steps;
        bool index_every_step;
    };
    // In the order the program runs them: effects[n - 1] is checked against the trace after key
    // wait n. gray_run sets entry number 0 just once, because the DAC moves on by itself and is
    // back at entry 0 after 768 components.
    std::vector<Effect> effects = {{"fade_in", fade_levels(colours(), 100, 1), true},
                                   {"fade_out", fade_levels(colours(), 0, 99), true},
                                   {"gray_run", grey_passes(colours()), false}};
    for (int n = 1; n <= 3; ++n) {
        const Effect& effect = effects[n - 1];
        SCOPED_TRACE(effect.what);
        expect_steps(split_into_steps(parse_trace(trace_after_key_wait(lines, n))), effect.steps, 100,
                     effect.index_every_step);
        // A fatal failure inside expect_steps only leaves that function, so the loop has to stop
        // itself.
        if (HasFailure()) return;
    }
    EXPECT_EQ(trace_after_key_wait(lines, 4), std::vector<std::string>{"mode 3"});
}

TEST_F(Ovak15, EachFadeTakesALittleMoreThan10SecondsOfVirtualTime) {
    std::string dir = make_temp_dir("ovak15-frames");
    ProgramRun r = run("abcd", {{"VGA400_FRAMES", dir}});
    std::vector<ShownFrame> frames = read_frames(dir);
    // Gives frames.size() when no frame matches, which the assertion after each call turns into a
    // failure before the value serves as an index.
    auto shows = [&](const Palette& palette, std::size_t from) {
        auto it = std::find_if(frames.begin() + static_cast<std::ptrdiff_t>(from), frames.end(),
                               [&](const ShownFrame& f) { return f.frame.palette == palette; });
        return static_cast<std::size_t>(it - frames.begin());
    };
    std::size_t black = shows(Palette{}, 0);
    ASSERT_LT(black, frames.size()) << "a black screen";
    // Walks back from black to just after the last frame in the picture's own palette; that frame
    // is the one expect_paced_steps reads as the screen before the effect.
    std::size_t picture = black;
    while (picture > 0 && frames[picture - 1].frame.palette != colours()) --picture;
    ASSERT_GT(picture, 0u) << "the picture in its palette before the fade";
    // Searching from black on matters, because fade_in passes through the same level 99 on its way
    // down.
    std::size_t level99 = shows(at_level(colours(), 99), black);
    ASSERT_LT(level99, frames.size());
    std::size_t grey_end = shows(grey(), level99);
    ASSERT_LT(grey_end, frames.size());

    struct Segment {
        const char* what;
        std::size_t begin, end;
        std::vector<Palette> steps;
    };
    // The ranges are half open and adjoin: each later one begins just past the frame in which the
    // effect before it ended.
    for (const Segment& s : {Segment{"fade_in", picture, black + 1, fade_levels(colours(), 100, 1)},
                             Segment{"fade_out", black + 1, level99 + 1, fade_levels(colours(), 0, 99)},
                             Segment{"gray_run", level99 + 1, grey_end + 1, grey_passes(colours())}}) {
        SCOPED_TRACE(s.what);
        double step = expect_paced_steps(frames, s.begin, s.end, s.steps) * kFrameSeconds;
        EXPECT_GT(step, kPauseSeconds) << "a step: the retrace wait, the writes and 100 ms";
        // At about 14.27 ms a frame, 7 frames are 99.9 ms and 8 are 114.1 ms, so only a spacing of
        // 8 lies between the two limits.
        EXPECT_LT(step, kPauseSeconds + kFrameSeconds + 0.001);
        // Reckoned from the number of steps and not from the span of the frames, since fade_in's
        // first step leaves no frame.
        double took = step * static_cast<double>(s.steps.size());
        if (s.steps.size() == 100) {
            EXPECT_GT(took, 10.0) << "a little more than 10 s";
            EXPECT_LT(took, 10.0 + 100 * (kFrameSeconds + 0.001));
        }
    }
}

TEST(Ovak15WithoutPicture, PrintsTheNotFoundMessageAndEndsWithStatus0BeforeAnyKeyWait) {
    std::string empty = make_temp_dir("ovak15-no-picture");
    ProgramRun r = run_program("ovak15", "abcd", empty, {{"VGA400_TRACE", empty + "/trace.txt"}});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out, "maul01.pcx file not found\n.");
    EXPECT_TRUE(r.snapshots.empty()) << "no key wait reached";
    std::vector<std::string> lines = read_trace_lines(empty + "/trace.txt");
    ASSERT_FALSE(lines.empty());
    // The display was already switched when the run ended, and the early end does not go back to
    // text mode.
    EXPECT_EQ(lines.front(), "mode 13");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "mode 3"), 0) << "the display stays in the planar mode";
}

}  // namespace
}  // namespace vga400::test
