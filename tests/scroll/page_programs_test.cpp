// ovak6, ovak11, ovak12 and ovak16 run headless with keys: the screen at each
// key wait, computed from the picture files in the data folder, the frames
// of the scrolls, and the missing-picture path.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/adapter/bios_modes.h"
#include "tests/scroll/saved_frames.h"
#include "tests/scroll/screen_model.h"
#include "tests/support/data_picture.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"

namespace vga400::test {
namespace {

using Palette = std::array<std::uint8_t, 768>;

// The two pictures as drawn on a page, and the palette they are shown in:
// that of maul02.pcx, the one loaded last, in the DAC's 6 bits.
struct Pictures {
    Page maul01;
    Page maul02;
    Palette palette{};
};

const Pictures& pictures() {
    static const Pictures loaded = [] {
        Pictures p;
        const std::optional<PcxPicture>& one = data_picture("maul01.pcx");
        const std::optional<PcxPicture>& two = data_picture("maul02.pcx");
        if (!one || !two) return p;
        p.maul01 = doubled_picture(block_320x200(*one));
        p.maul02 = doubled_picture(block_320x200(*two));
        p.palette = two->palette6;
        return p;
    }();
    return loaded;
}

class PagePrograms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data_picture("maul01.pcx")) << "maul01.pcx";
        ASSERT_TRUE(data_picture("maul02.pcx")) << "maul02.pcx";
        ASSERT_NE(pictures().maul01, pictures().maul02) << "the scrolls need two different pictures";
    }
};

// Runs the program with one key for each wait and checks the screen at each.
void expect_screens(const std::string& program, const std::string& dir, const std::vector<Screen>& screens,
                    const Palette& palette) {
    ProgramRun run = run_program(program, std::string(screens.size(), 'k'), dir);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(run.snapshots.size(), screens.size()) << "key waits";
    for (std::size_t k = 0; k < screens.size(); ++k) {
        std::optional<Frame> shown = read_png(run.snapshots[k]);
        ASSERT_TRUE(shown) << run.snapshots[k];
        EXPECT_EQ(shown->palette, palette) << "key wait " << k + 1;
        EXPECT_EQ(screen_difference(screen_of(*shown), screens[k]), "") << "key wait " << k + 1;
    }
}

Page page_with(const std::function<void(std::vector<std::uint8_t>&)>& draw) {
    std::vector<std::uint8_t> pixels(320 * kRows, 0);
    draw(pixels);
    return page_of_pixels(pixels);
}

void set_pixel(std::vector<std::uint8_t>& pixels, int x, int y, std::uint8_t colour) {
    pixels[static_cast<std::size_t>(y) * 320 + x] = colour;
}

// ovak6's two screens: the diagonal that page 0 shows, then page 1 with
// only its vertical line.
Page ovak6_diagonal() {
    return page_with([](auto& pixels) {
        // From (0, 0) toward (319, 399), y-major: x steps when the error
        // passes 399; the end point is not drawn.
        int x = 0, err = 399 / 2;
        for (int y = 0; y < 399; ++y) {
            set_pixel(pixels, x, y, 170);
            err += 319;
            if (err > 399) {
                ++x;
                err -= 399;
            }
        }
    });
}

Page ovak6_vertical() {
    return page_with([](auto& pixels) {
        for (int y = 0; y < 350; ++y) set_pixel(pixels, 60, y, 180);
    });
}

TEST(Ovak6, ShowsTheDiagonalOnPage0ThenOnlyTheVerticalLineOfPage1WithoutDataFiles) {
    expect_screens("ovak6", make_temp_dir("ovak6-empty"), {ovak6_diagonal(), ovak6_vertical()}, default_palette_256());
}

// Both screens show only at key waits, which take no virtual time: they
// are frames all the same, in order, in the palette a person sees them in.
TEST(Ovak6, ItsFramesFolderHoldsBothScreensAsShownAtTheKeyWaits) {
    std::string frames_dir = make_temp_dir("ovak6-frames");
    ProgramRun run = run_program("ovak6", "kk", make_temp_dir("ovak6-empty"), {{"VGA400_FRAMES", frames_dir}});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    std::vector<SavedFrame> frames = saved_frames(frames_dir);
    std::optional<std::size_t> diagonal = find_screen(frames, ovak6_diagonal(), 0);
    ASSERT_TRUE(diagonal) << "no frame shows the diagonal";
    std::optional<std::size_t> vertical = find_screen(frames, ovak6_vertical(), *diagonal + 1);
    ASSERT_TRUE(vertical) << "no frame after the diagonal's shows page 1";
    EXPECT_EQ(*vertical, *diagonal + 1);
    for (const auto& entry : std::filesystem::directory_iterator(frames_dir)) {
        std::optional<Frame> frame = read_png(entry.path().string());
        ASSERT_TRUE(frame) << entry.path();
        if (frame->width == 320 && frame->height == 400) {
            EXPECT_EQ(frame->palette, default_palette_256()) << entry.path();
        }
    }
}

TEST_F(PagePrograms, Ovak11ShowsMaul02ThenStopsWithPage0sLastRowAboveMaul01) {
    const Pictures& p = pictures();
    Screen end;
    for (int c = 0; c < kColumns; ++c) end.at(0, c) = p.maul02.at(399, c);
    for (int r = 1; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) end.at(r, c) = p.maul01.at(r - 1, c);
    expect_screens("ovak11", VGA400_DATA_DIR, {p.maul02, end}, p.palette);
}

TEST_F(PagePrograms, Ovak12ShowsMaul01OnPage1ThenStopsWithPage1sFirstRowAtTheBottom) {
    const Pictures& p = pictures();
    Screen end;
    for (int r = 0; r < kRows - 1; ++r)
        for (int c = 0; c < kColumns; ++c) end.at(r, c) = p.maul02.at(r + 1, c);
    for (int c = 0; c < kColumns; ++c) end.at(399, c) = p.maul01.at(0, c);
    expect_screens("ovak12", VGA400_DATA_DIR, {p.maul01, end}, p.palette);
}

TEST_F(PagePrograms, Ovak16ScrollsRightOneRowHigherThenLeftBackToMaul01Exactly) {
    const Pictures& p = pictures();
    // After scroll_right (start 2): rows 0 to 398 are maul02's page rows 1
    // to 399; the bottom row is page 0's last row from pixel 8 on, then the
    // first 8 pixels of page 1's row 0.
    Screen right;
    for (int r = 0; r < kRows - 1; ++r)
        for (int c = 0; c < kColumns; ++c) right.at(r, c) = p.maul02.at(r + 1, c);
    for (int c = 0; c < 78; ++c) right.at(399, c) = p.maul01.at(399, c + 2);
    for (int c = 78; c < 80; ++c) right.at(399, c) = p.maul02.at(0, c - 78);
    expect_screens("ovak16", VGA400_DATA_DIR, {p.maul01, right, p.maul01}, p.palette);
}

TEST_F(PagePrograms, Ovak16sScrollsAreMovingPicturesThroughEveryStep) {
    const Pictures& p = pictures();
    std::string frames_dir = make_temp_dir("ovak16-frames");
    ProgramRun run = run_program("ovak16", "kkk", VGA400_DATA_DIR, {{"VGA400_FRAMES", frames_dir}});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    std::vector<SavedFrame> frames = saved_frames(frames_dir);

    // scroll_right from maul01 on page 0 and maul02 on page 1; scroll_left
    // from the page 0 that it leaves and maul01 drawn on page 1 again.
    Page shifted = page_in(after_scroll_right(window_of(p.maul01, p.maul02)), 0);
    struct Phase {
        const char* name;
        std::function<Screen(int)> step_screen;
        int first_start, step;
    };
    std::vector<Phase> phases = {
        {"scroll_right", [&](int i) { return scroll_right_screen(p.maul01, p.maul02, i); }, 80, -2},
        {"scroll_left", [&](int i) { return scroll_left_screen(shifted, p.maul01, i); }, 0, 2},
    };
    std::size_t from = 0;
    for (const Phase& phase : phases) {
        std::optional<std::size_t> first;
        // The last step's screen shows at the key wait, not necessarily in
        // a frame; the 39 before it each show in a frame of their own.
        for (int k = 0; k < 39; ++k) {
            int start = phase.first_start + k * phase.step;
            std::optional<std::size_t> at = find_screen(frames, phase.step_screen(start), from);
            ASSERT_TRUE(at) << phase.name << ": no frame in order shows step " << k + 1 << " (start " << start << ")";
            if (!first) first = at;
            from = *at + 1;
        }
        std::cout << "[ figures  ] ovak16 " << phase.name << ": " << from - *first
                  << " distinct frames from its first step's to its 39th step's\n";
    }
}

struct VerticalProgram {
    const char* name;
    int first_start, step;  // of the scroll's start addresses, 400 of them
};

void PrintTo(const VerticalProgram& v, std::ostream* os) { *os << v.name; }

class VerticalScrollProgram : public PagePrograms, public ::testing::WithParamInterface<VerticalProgram> {};

// Every frame of the scroll shows the display at one of its start
// addresses, the addresses moving on from frame to frame.
TEST_P(VerticalScrollProgram, ScrollsAsAMovingPictureOneRowAStep) {
    const VerticalProgram& v = GetParam();
    const Pictures& p = pictures();
    Window memory = window_of(p.maul02, p.maul01);  // both programs' pages
    std::string frames_dir = make_temp_dir(std::string(v.name) + "-frames");
    ProgramRun run = run_program(v.name, "kk", VGA400_DATA_DIR, {{"VGA400_FRAMES", frames_dir}});
    ASSERT_EQ(run.exit_status, 0) << run.err;

    std::vector<int> steps_shown;  // which of the 400 steps each frame shows
    for (const SavedFrame& frame : saved_frames(frames_dir))
        for (int k = 1; k < 400; ++k)
            if (frame.screen == shown_at(memory, static_cast<std::uint16_t>(v.first_start + k * v.step))) {
                steps_shown.push_back(k);
                break;
            }
    ASSERT_GE(steps_shown.size(), 20u) << "frames of the scroll";
    for (std::size_t n = 1; n < steps_shown.size(); ++n) EXPECT_GT(steps_shown[n], steps_shown[n - 1]);
    std::cout << "[ figures  ] " << v.name << ": " << steps_shown.size() << " frames, " << steps_shown.front() << " to "
              << steps_shown.back() << " steps in\n";
}

INSTANTIATE_TEST_SUITE_P(Programs, VerticalScrollProgram,
                         ::testing::Values(VerticalProgram{"ovak11", 0, 80}, VerticalProgram{"ovak12", 32000, -80}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageProgramFailures, Ovak11WithoutItsPicturesPrintsTheMessageAndEndsWithStatus0) {
    ProgramRun run = run_program("ovak11", "kk", make_temp_dir("ovak11-empty"));
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out, "maul01.pcx file not found\n.");
    EXPECT_TRUE(run.snapshots.empty()) << "no key wait is reached";
}

}  // namespace
}  // namespace vga400::test
