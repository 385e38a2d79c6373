// scroll_up and scroll_down: the start addresses they write, in order and
// during retrace; where they leave the display; their pacing by the retrace
// test alone.
#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "platform/machine.h"
#include "tests/scroll/coded_memory.h"
#include "tests/scroll/recorded_starts.h"
#include "tests/support/machine_fixture.h"

namespace vga400::test {
namespace {

class VerticalScroll : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        set320by400mode();
        memory_ = coded_window();
        load_window(vga(), memory_);
        PAGE_MODE = 1;
        forget_accesses();
    }
    void TearDown() override { PAGE_MODE = 0; }

    Window memory_;
};

struct StartSequence {
    const char* name;
    void (*scroll)(std::uint16_t);
    std::uint16_t gan;
    std::size_t count;
    int first;
    int step;
};

void PrintTo(const StartSequence& s, std::ostream* os) { *os << s.name; }

class StartAddressSequence : public VerticalScroll, public ::testing::WithParamInterface<StartSequence> {};

TEST_P(StartAddressSequence, WritesItsStartAddressesHighByteFirstDuringRetrace) {
    const StartSequence& s = GetParam();
    s.scroll(s.gan);

    std::vector<StartWrite> writes = start_writes(accesses());
    ASSERT_EQ(writes.size(), s.count);
    for (std::size_t k = 0; k < writes.size(); ++k) {
        ASSERT_EQ(writes[k].address, s.first + static_cast<int>(k) * s.step) << "step " << k;
        ASSERT_TRUE(writes[k].high_byte_first) << "step " << k;
        ASSERT_TRUE(writes[k].during_retrace) << "step " << k;
    }

    EXPECT_EQ(PAGE_MODE, 1);
    EXPECT_EQ(window_of(vga()), memory_) << "video memory unchanged";
    if (s.count == 0) return;
    EXPECT_EQ(vga().crtc().index(), 0x0D);
    std::uint16_t last = writes.back().address;
    EXPECT_EQ(vga().crtc().start_address(), last);
    EXPECT_EQ(screen_difference(screen_of(pc().screen()), shown_at(memory_, last)), "");
}

INSTANTIATE_TEST_SUITE_P(Scrolls, StartAddressSequence,
                         ::testing::Values(
                             // As the callers use them and the steps' edge cases.
                             StartSequence{"down_80", scroll_down, 80, 400, 0, 80},
                             StartSequence{"down_33", scroll_down, 33, 970, 0, 33},
                             StartSequence{"down_32000", scroll_down, 32000, 1, 0, 0},
                             StartSequence{"down_65535", scroll_down, 65535, 1, 0, 0},
                             StartSequence{"up_80", scroll_up, 80, 400, 32000, -80},
                             StartSequence{"up_160", scroll_up, 160, 200, 32000, -160},
                             StartSequence{"up_32000", scroll_up, 32000, 1, 32000, 0},
                             // Steps that would never end: a step that does not divide 32000
                             // stops at the last start address above 0, and 0 scrolls nothing.
                             StartSequence{"up_33", scroll_up, 33, 970, 32000, -33},
                             StartSequence{"up_512", scroll_up, 512, 63, 32000, -512},
                             StartSequence{"up_40000", scroll_up, 40000, 1, 32000, 0},
                             StartSequence{"up_0", scroll_up, 0, 0, 0, 0},
                             StartSequence{"down_0", scroll_down, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VerticalScroll, ScrollDownEndsWithPage0sLastRowAbovePage1sRows0To398) {
    scroll_down(80);
    Page page0 = page_in(memory_, 0), page1 = page_in(memory_, 1);
    Screen want;
    for (int c = 0; c < kColumns; ++c) want.at(0, c) = page0.at(399, c);
    for (int r = 1; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) want.at(r, c) = page1.at(r - 1, c);
    EXPECT_EQ(screen_difference(screen_of(pc().screen()), want), "");
}

TEST_F(VerticalScroll, ScrollUpEndsWithPage0sRows1To399AbovePage1sRow0) {
    scroll_up(80);
    Page page0 = page_in(memory_, 0), page1 = page_in(memory_, 1);
    Screen want;
    for (int r = 0; r < kRows - 1; ++r)
        for (int c = 0; c < kColumns; ++c) want.at(r, c) = page0.at(r + 1, c);
    for (int c = 0; c < kColumns; ++c) want.at(399, c) = page1.at(0, c);
    EXPECT_EQ(screen_difference(screen_of(pc().screen()), want), "");
}

// The steps made while one retrace lasts follow each other with one status
// read each; the step after them waits for the next retrace. So the scroll
// takes as many frames as groups of steps fit into the retraces.
TEST_F(VerticalScroll, StepsWithinOneRetraceFollowEachOtherWithoutWaiting) {
    // A step costs one status read and four register writes.
    const Picoseconds step_time = 5 * kPortAccessTime;
    const Picoseconds retrace = vga().timing().retrace_length();
    const int steps_per_retrace = static_cast<int>((retrace + step_time - 1) / step_time);
    const int retraces = (400 + steps_per_retrace - 1) / steps_per_retrace;
    ASSERT_GT(steps_per_retrace, 1);

    std::uint64_t frames_before = pc().frames_scanned();
    scroll_down(80);
    std::uint64_t frames = pc().frames_scanned() - frames_before;
    EXPECT_NEAR(static_cast<double>(frames), retraces, 1.0)
        << steps_per_retrace << " steps a retrace, " << retraces << " retraces";

    // Group the steps by the waits between them: a status read that found
    // no retrace.
    std::vector<int> group_sizes;
    int reads_since_step = 0;
    bool waited = true;
    std::uint8_t crtc_index = 0;
    for (const Access& a : accesses()) {
        if (a.kind == Access::Kind::in8 && a.a == 0x3DA) {
            ++reads_since_step;
            if (!(a.b & 0x08)) waited = true;
        }
        if (a.kind == Access::Kind::out8 && a.a == 0x3D4) crtc_index = static_cast<std::uint8_t>(a.b);
        if (a.kind == Access::Kind::out8 && a.a == 0x3D5 && crtc_index == 0x0C) {
            if (waited)
                group_sizes.push_back(0);
            else
                EXPECT_EQ(reads_since_step, 1) << "a step inside a retrace reads the status once";
            ++group_sizes.back();
            waited = false;
            reads_since_step = 0;
        }
    }
    ASSERT_GE(group_sizes.size(), 3u);
    EXPECT_NEAR(static_cast<double>(group_sizes.size()), retraces, 1.0);
    for (std::size_t g = 1; g + 1 < group_sizes.size(); ++g)
        EXPECT_EQ(group_sizes[g], steps_per_retrace) << "group " << g;
}

}  // namespace
}  // namespace vga400::test
