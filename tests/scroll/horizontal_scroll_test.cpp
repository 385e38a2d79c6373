// scroll_left and scroll_right with picture P on page 0 and Q on page 1:
// the screen after every step (from the frames the PC scans out), the video
// memory and registers they leave, and their pacing.
#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/scroll/coded_memory.h"
#include "tests/scroll/recorded_starts.h"
#include "tests/scroll/saved_frames.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/run_program.h"

namespace vga400::test {
namespace {

class HorizontalScroll : public MachineTest {
protected:
    void adjust(Settings& settings) override {
        frames_dir_ = make_temp_dir("scroll-frames");
        settings.frames_dir = frames_dir_;
    }

    void SetUp() override {
        MachineTest::SetUp();
        set320by400mode();
        memory_ = coded_window();
        load_window(vga(), memory_);
        p_ = page_in(memory_, 0);
        q_ = page_in(memory_, 1);
        // State that the scrolls must not keep: panning 2 pixels, write mode 3.
        PAGE_MODE = 1;
        port_in8(0x3DA);
        port_out8(0x3C0, 0x33);
        port_out8(0x3C0, 0x04);
        set_write_mode(3);
        forget_accesses();
        frames_before_ = pc().frames_scanned();
    }
    void TearDown() override { PAGE_MODE = 0; }

    Screen screen() { return screen_of(pc().screen()); }
    std::vector<SavedFrame> frames_of_the_scroll() { return saved_frames(frames_dir_, frames_before_); }

    // The registers every horizontal scroll leaves.
    void expect_registers_after_scroll(std::uint16_t start) {
        EXPECT_EQ(vga().crtc().start_address(), start);
        EXPECT_EQ(vga().attribute().regs().horizontal_pel_panning, 0);
        EXPECT_EQ(vga().graphics().write_mode(), 0u);
        EXPECT_EQ(vga().sequencer().regs().map_mask, 0x0F);
        EXPECT_EQ(PAGE_MODE, 1);
    }

    // Each step's screen, computed by `step_screen`, appears among the
    // scanned-out frames in order; the last one is the screen at the end.
    template <typename StepScreen>
    void expect_every_step_shown(const std::vector<int>& starts, StepScreen step_screen) {
        std::vector<SavedFrame> frames = frames_of_the_scroll();
        std::size_t from = 0;
        for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
            std::optional<std::size_t> at = find_screen(frames, step_screen(starts[k]), from);
            ASSERT_TRUE(at) << "the screen after step " << k + 1 << " (start address " << starts[k]
                            << ") is not among the " << frames.size() << " frames in order";
            from = *at + 1;
        }
        EXPECT_EQ(screen_difference(screen(), step_screen(starts.back())), "");
    }

    std::string frames_dir_;
    Window memory_;
    Page p_, q_;
    std::uint64_t frames_before_ = 0;
};

std::vector<int> starts_from(int first, int step) {
    std::vector<int> starts;
    for (int k = 0; k < 40; ++k) starts.push_back(first + k * step);
    return starts;
}

TEST_F(HorizontalScroll, ScrollLeftShowsEachStepPsColumnsFromIThenQsUpToIPlus1) {
    scroll_left();
    // Step 1 (start 0): P's byte columns 0 to 77, Q's 0 and 1; step 21
    // (start 40): P's 40 to 77, Q's 0 to 41; at the end Q exactly.
    expect_every_step_shown(starts_from(0, 2), [&](int i) { return scroll_left_screen(p_, q_, i); });
    EXPECT_EQ(screen_difference(screen(), q_), "");
}

TEST_F(HorizontalScroll, ScrollLeftLeavesPage1ShiftedBy78AndQsLastRowInPage1sRow0) {
    scroll_left();
    expect_registers_after_scroll(78);
    Window now = window_of(vga());
    EXPECT_EQ(window_difference(now, after_scroll_left(memory_)), "");
    Page page1 = page_in(now, 1);
    for (int c = 0; c <= 77; ++c) EXPECT_EQ(page1.at(0, c), q_.at(399, c + 2)) << "byte column " << c;
    for (int c = 78; c <= 79; ++c) EXPECT_EQ(page1.at(0, c), q_.at(0, c)) << "byte column " << c;
}

TEST_F(HorizontalScroll, ScrollRightShowsEachStepOneRowHigherWithQComingInFromTheLeft) {
    scroll_right();
    expect_every_step_shown(starts_from(80, -2), [&](int i) { return scroll_right_screen(p_, q_, i); });

    // The end (start 2): rows 0 to 398 show Q's rows 1 to 399; the bottom
    // row P's row 399 from byte column 2 on, then Q's row 0, columns 0 and 1.
    Screen end = screen();
    for (int r = 0; r < 399; ++r)
        for (int c = 0; c < kColumns; ++c) ASSERT_EQ(end.at(r, c), q_.at(r + 1, c)) << r << ", " << c;
    for (int c = 0; c < 78; ++c) EXPECT_EQ(end.at(399, c), p_.at(399, c + 2)) << c;
    for (int c = 78; c < 80; ++c) EXPECT_EQ(end.at(399, c), q_.at(0, c - 78)) << c;
}

TEST_F(HorizontalScroll, ScrollRightsFirstStepJumpsOneRowUpWithQsLastTwoColumnsAtTheLeft) {
    Screen want;
    for (int r = 0; r < 399; ++r) {
        want.at(r, 0) = q_.at(r + 1, 78);
        want.at(r, 1) = q_.at(r + 1, 79);
        for (int c = 2; c < kColumns; ++c) want.at(r, c) = p_.at(r + 1, c);
    }
    for (int c = 0; c < kColumns; ++c) want.at(399, c) = q_.at(0, c);  // page 1's row 0 whole
    scroll_right();
    std::vector<SavedFrame> frames = frames_of_the_scroll();
    EXPECT_TRUE(find_screen(frames, want, 0)) << "no frame shows the first step";
}

TEST_F(HorizontalScroll, ScrollRightLeavesPage1ShiftedBack78AndPage1Unchanged) {
    scroll_right();
    expect_registers_after_scroll(2);
    Window now = window_of(vga());
    EXPECT_EQ(window_difference(now, after_scroll_right(memory_)), "");
    EXPECT_EQ(page_in(now, 1), q_);
    Page page0 = page_in(now, 0);
    EXPECT_EQ(page0.at(0, 0), q_.at(0, 78));
    EXPECT_EQ(page0.at(0, 1), q_.at(0, 79));
    for (int x = 31922; x < 32000; ++x) EXPECT_EQ(now.at(x), memory_.at(x)) << "offset " << x;
    for (int c = 0; c < 78; ++c) EXPECT_EQ(now.at(65458 + c), q_.at(0, c)) << "spare byte " << c;
}

struct HorizontalPacing {
    const char* name;
    void (*scroll)();
    int first_start;
    int step;
};

void PrintTo(const HorizontalPacing& p, std::ostream* os) { *os << p.name; }

class HorizontalScrollPacing : public HorizontalScroll, public ::testing::WithParamInterface<HorizontalPacing> {};

// Each step writes its start address during a retrace, waits for the start
// of the next before it writes the panning value, and copies two columns of
// 400 moves: two frames a step.
TEST_P(HorizontalScrollPacing, EachStepTakesTwoRetracesAndCopiesTwoColumns) {
    const HorizontalPacing& p = GetParam();
    p.scroll();
    std::uint64_t frames = pc().frames_scanned() - frames_before_;
    EXPECT_NEAR(static_cast<double>(frames), 80.0, 1.0);

    std::vector<StartWrite> writes = start_writes(pc().recorder().accesses());
    ASSERT_EQ(writes.size(), 40u);
    for (int k = 0; k < 40; ++k) {
        EXPECT_EQ(writes[k].address, p.first_start + k * p.step) << "step " << k + 1;
        EXPECT_TRUE(writes[k].high_byte_first && writes[k].during_retrace) << "step " << k + 1;
    }

    const auto& accesses = pc().recorder().accesses();
    std::vector<std::uint8_t> status;            // the retrace bit of each status read so far
    std::vector<int> moves_after_panning = {0};  // the column moves after each panning write
    int panning_writes = 0;
    for (std::size_t n = 0; n < accesses.size(); ++n) {
        const Access& a = accesses[n];
        if (a.kind == Access::Kind::in8 && a.a == 0x3DA) status.push_back(a.b & 0x08);
        if (a.kind == Access::Kind::ld8) ++moves_after_panning.back();
        if (a.kind == Access::Kind::out8 && a.a == 0x3C0 && a.b == 0x33) {
            ++panning_writes;
            moves_after_panning.push_back(0);
            ASSERT_LT(n + 1, accesses.size());
            EXPECT_EQ(accesses[n + 1].kind, Access::Kind::out8);
            EXPECT_EQ(accesses[n + 1].b, 0u) << "panning value";
            // Before the flip-flop read: a read in retrace after one outside it.
            ASSERT_GE(status.size(), 3u);
            EXPECT_TRUE(status[status.size() - 2] && !status[status.size() - 3]) << "panning write " << panning_writes;
        }
    }
    EXPECT_EQ(panning_writes, 40);
    EXPECT_EQ(moves_after_panning.front(), 0) << "the first step moves the display before it copies";
    for (std::size_t k = 1; k < moves_after_panning.size(); ++k)
        EXPECT_EQ(moves_after_panning[k], 2 * 400) << "step " << k;
}

INSTANTIATE_TEST_SUITE_P(Scrolls, HorizontalScrollPacing,
                         ::testing::Values(HorizontalPacing{"left", scroll_left, 0, 2},
                                           HorizontalPacing{"right", scroll_right, 80, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vga400::test
