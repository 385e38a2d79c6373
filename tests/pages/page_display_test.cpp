// view_page, view_page_auto_change and memory_page_select: the register
// writes, PAGE_MODE, the page on the screen, and the low byte of the start
// address kept from an earlier start_addr.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/pages/page_fixture.h"

namespace vga400::test {
namespace {

using K = Access::Kind;

// Read before any test runs: the state a program starts with.
const std::int8_t kPageModeAtStart = PAGE_MODE;
// Saved during static initialisation because the fixture sets PAGE_MODE to 0 before each of its
// tests and would hide a wrong starting value.
const std::uint16_t kHiddenPageAtStart = memory_page_select();

class PageDisplayTest : public PageTest {
protected:
    // The start address counts plane bytes, four pixels each: 7D00h is 32000, which is 400 rows of
    // 80 bytes.
    std::uint16_t start_address() { return static_cast<std::uint16_t>(vga().crtc().start_address()); }

    // Whether the screen shows the given page from its first pixel.
    bool screen_shows(std::uint16_t vseg) {
        // The size is checked first so that the loops read only pixels the frame has.
        Frame shown = pc().screen();
        if (shown.width != 320 || shown.height != 400) return false;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 320; ++x)
                if (shown.at(x, y) != planar_pixel(x, y, vseg)) return false;
        return true;
    }
};

// A plain TEST without the fixture, since the values under test were taken before a fixture could
// change them.
TEST(PageMode, IsZeroAtProgramStartSoTheHiddenPageIsPage1) {
    EXPECT_EQ(kPageModeAtStart, 0);
    EXPECT_EQ(kHiddenPageAtStart, kPage1);
}

// One call of view_page: its argument, the byte expected in register 0Ch, the flag expected
// afterwards, and the segments of the page then shown and the page then hidden.
struct ViewCase {
    std::int8_t mode;
    std::uint8_t high_byte;
    std::int8_t page_mode;
    std::uint16_t shown, hidden;
};

// The widening to int matters: an std::int8_t would be printed as a character.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << "view_page(" << int{c.mode} << ")"; }

class ViewPage : public PageDisplayTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewPage, WritesTheHighByteAtOnceAndRecordsThePage) {
    const ViewCase& c = GetParam();
    // The flag starts at the opposite of the expected value, so the test fails if view_page leaves
    // it alone.
    PAGE_MODE = static_cast<std::int8_t>(1 - c.page_mode);
    view_page(c.mode);
    EXPECT_EQ(accesses(), (std::vector<Access>{out8(0x3D4, 0x0C), out8(0x3D5, c.high_byte)}))
        << "no retrace wait, no low byte";
    EXPECT_EQ(PAGE_MODE, c.page_mode);
    EXPECT_EQ(memory_page_select(), c.hidden);
    EXPECT_EQ(vga().crtc().index(), 0x0C);
    EXPECT_EQ(start_address(), c.high_byte << 8);
    EXPECT_TRUE(screen_shows(c.shown));
}

// Only the argument 1 selects page 1. The values 2, -1, 127 and -128 show that other nonzero
// arguments select page 0, unlike the flag in view_page_auto_change, where 5 counts as page 1.
INSTANTIATE_TEST_SUITE_P(Modes, ViewPage,
                         ::testing::Values(ViewCase{1, 0x7D, 1, kPage1, kPage0}, ViewCase{0, 0x00, 0, kPage0, kPage1},
                                           ViewCase{2, 0x00, 0, kPage0, kPage1}, ViewCase{-1, 0x00, 0, kPage0, kPage1},
                                           ViewCase{127, 0x00, 0, kPage0, kPage1},
                                           ViewCase{-128, 0x00, 0, kPage0, kPage1}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -128 becomes Minus128.
                             // Negating as int keeps 128 in range.
                             int m = info.param.mode;
                             return m < 0 ? "Minus" + std::to_string(-m) : std::to_string(m);
                         });

TEST_F(PageDisplayTest, AutoChangeTwiceFromStartShowsPage1ThenPage0) {
    view_page_auto_change();
    EXPECT_EQ(accesses(), (std::vector<Access>{out8(0x3D4, 0x0C), out8(0x3D5, 0x7D)}));
    EXPECT_EQ(PAGE_MODE, 1);
    EXPECT_EQ(memory_page_select(), kPage0);
    EXPECT_TRUE(screen_shows(kPage1));
    // Clears the record so that the next comparison sees only the writes of the second call.
    forget_accesses();
    view_page_auto_change();
    EXPECT_EQ(accesses(), (std::vector<Access>{out8(0x3D4, 0x0C), out8(0x3D5, 0x00)}));
    EXPECT_EQ(PAGE_MODE, 0);
    EXPECT_EQ(memory_page_select(), kPage1);
    EXPECT_TRUE(screen_shows(kPage0));
}

TEST_F(PageDisplayTest, AutoChangeTakesAnyNonzeroPageModeForPage1) {
    // Neither 0 nor 1, so a change made by computing 1 - PAGE_MODE would leave -4 here instead of
    // 0.
    PAGE_MODE = 5;
    view_page_auto_change();
    EXPECT_EQ(PAGE_MODE, 0);
    EXPECT_EQ(start_address(), 0);
    EXPECT_EQ(memory_page_select(), kPage1) << "only 1 means page 1";
}

// The start address set first, the page then asked for, and the full start address expected once
// view_page has replaced only the high byte.
struct LowByteCase {
    std::uint16_t start;
    std::int8_t mode;
    std::uint16_t shown_from;
};

void PrintTo(const LowByteCase& c, std::ostream* os) {
    *os << "start_addr(" << c.start << ") then view_page(" << int{c.mode} << ")";
}

class ViewPageAfterStartAddr : public PageDisplayTest, public ::testing::WithParamInterface<LowByteCase> {};

TEST_P(ViewPageAfterStartAddr, KeepsTheLowByteAndLeavesPageModeToViewPage) {
    const LowByteCase& c = GetParam();
    start_addr(c.start);
    EXPECT_EQ(PAGE_MODE, 0) << "start_addr does not update the flag";
    EXPECT_EQ(memory_page_select(), kPage1);
    view_page(c.mode);
    EXPECT_EQ(start_address(), c.shown_from);
}

// 78 is 004Eh, so page 1 gives 7D4Eh = 32078. 31920 is 7CB0h, so page 1 gives 7DB0h = 32176 and
// page 0 gives 00B0h = 176. 512 is 0200h, whose low byte is 0, so page 1 starts exactly at 32000.
INSTANTIATE_TEST_SUITE_P(LowBytes, ViewPageAfterStartAddr,
                         ::testing::Values(LowByteCase{78, 1, 32078}, LowByteCase{78, 0, 78},
                                           LowByteCase{31920, 1, 32176}, LowByteCase{31920, 0, 176},
                                           LowByteCase{512, 1, 32000}));

// A start address one row short of page 1: page 0's last row on top, then
// page 1's rows 0 to 398, while the flag still says page 0.
TEST_F(PageDisplayTest, StartAddressOneRowBeforePage1ShowsPage0sLastRowAbovePage1) {
    // One row is 80 plane bytes, and 32000 - 80 = 31920.
    start_addr(31920);
    Frame shown = pc().screen();
    ASSERT_EQ(shown.height, 400);
    for (int x = 0; x < 320; ++x) ASSERT_EQ(shown.at(x, 0), planar_pixel(x, 399, kPage0)) << x;
    // From here each screen row y shows row y - 1 of page 1, so its last row, 399, falls off the
    // bottom.
    for (int y = 1; y < 400; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(shown.at(x, y), planar_pixel(x, y - 1, kPage1)) << x << "," << y;
    EXPECT_EQ(PAGE_MODE, 0);
    EXPECT_EQ(memory_page_select(), kPage1);
}

}  // namespace
}  // namespace vga400::test
