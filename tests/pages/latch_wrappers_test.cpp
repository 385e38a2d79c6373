// The latch-copy wrappers: the state they set around the driver's copy and
// leave behind, whatever write mode and map mask they were entered with, and
// the copies seen as pixels.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <tuple>

#include "tests/pages/page_fixture.h"

namespace vga400::test {
namespace {

using K = Access::Kind;

// One wrapper call with what it must do. The call takes no arguments, so wrappers with different
// parameters fit in one table. A move is one read and one write, and result edits a copy of the
// planes while before stays as it was. LatchWrapper runs each entry from several register states
// and checks the planes and the registers left behind; WrapperSequence checks the order of the
// accesses.
struct WrapperCall {
    const char* name;
    std::function<void()> call;
    std::size_t moves;
    std::function<void(Planes& expected, const Planes& before)> result;
};

void PrintTo(const WrapperCall& c, std::ostream* os) { *os << c.name; }

// Page 1 starts 32000 bytes, or 400 rows of 80, after page 0. Column 100 of row 200 is offset
// 16100, the same byte as column 20 of row 201, which is why the expected rectangle starts there.
// The entries with no moves still count: the wrapper must set and leave the same state around an
// empty copy.
const WrapperCall kCalls[] = {
    {"PageSourceTargetMove", [] { page_source_target_move(kPage0, kPage1); }, 32000,
     [](Planes& e, const Planes& b) {
         for (int o = 0; o < 32000; ++o) e[32000 + o] = b[o];
     }},
    {"YLineCopy", [] { y_line_copy(0, kPage1, 78, kPage0); }, 400,
     [](Planes& e, const Planes& b) {
         for (int r = 0; r < 400; ++r) e[80 * r + 78] = b[32000 + 80 * r];
     }},
    {"CopySoTa", [] { copy_so_ta(0, 0, kPage0, 100, 200, kPage0, 20, 110); }, 20 * 110,
     [](Planes& e, const Planes& b) {
         for (int r = 0; r < 110; ++r)
             for (int col = 0; col < 20; ++col) e[80 * (201 + r) + 20 + col] = b[80 * r + col];
     }},
    {"CopySoTaZeroWidth", [] { copy_so_ta(0, 0, kPage0, 100, 200, kPage0, 0, 110); }, 0, [](Planes&, const Planes&) {}},
    {"CopySoTaZeroHeight", [] { copy_so_ta(0, 0, kPage0, 100, 200, kPage0, 20, 0); }, 0, [](Planes&, const Planes&) {}},
    // Signed arguments pass on as their 16-bit patterns: -78 is 65458.
    {"CopySoTaNegativeColumn", [] { copy_so_ta(0, 0, kPage1, -78, 0, kPage0, 1, 1); }, 1,
     [](Planes& e, const Planes& b) { e[65458] = b[32000]; }},
};

// The graphics mode register and map mask that a wrapper is entered with.
struct EntryState {
    std::uint8_t mode;  // write mode in bits 0-1
    std::uint8_t map_mask;
};

void PrintTo(const EntryState& s, std::ostream* os) {
    *os << "mode " << std::hex << int{s.mode} << " mask " << int{s.map_mask};
}

class LatchWrapper : public PageTest, public ::testing::WithParamInterface<std::tuple<WrapperCall, EntryState>> {
protected:
    // Each register is reached by writing its index to the first port and its value to the next.
    // The recording is cleared last so that these four writes are not taken for the wrapper's own.
    void enter(const EntryState& s) {
        port_out8(0x3CE, 0x05);
        port_out8(0x3CF, s.mode);
        port_out8(0x3C4, 0x02);
        port_out8(0x3C5, s.map_mask);
        forget_accesses();
    }
};

TEST_P(LatchWrapper, CopiesAllFourPlanesAndLeavesWriteMode0WithAllPlanes) {
    const auto& [c, entry] = GetParam();
    enter(entry);
    // The snapshot has to come before the call, since source and target can lie in the same page.
    Planes before = planes();
    c.call();
    Planes expected = before;
    c.result(expected, before);
    expect_planes(expected);
    EXPECT_EQ(vga().graphics().write_mode(), 0u);
    // Only bits 0 and 1 hold the write mode: entered with 0x4A, the register must end as 0x48.
    EXPECT_EQ(vga().graphics().regs().mode, entry.mode & 0xFC) << "the mode register's other bits are kept";
    EXPECT_EQ(vga().sequencer().regs().map_mask, 0x0F) << "the mask is not restored";
}

std::string wrapper_and_state(const ::testing::TestParamInfo<std::tuple<WrapperCall, EntryState>>& info) {
    const WrapperCall& c = std::get<0>(info.param);
    const EntryState& entry = std::get<1>(info.param);
    // The numbers are decimal, so mask 0x0F reads Mask15. States 0x42 and 0x4A both read
    // WriteMode2, and only their different masks keep the test names unique.
    return std::string(c.name) + "_WriteMode" + std::to_string(entry.mode & 3) + "_Mask" +
           std::to_string(entry.map_mask);
}

// Six calls with five states make 30 tests. The masks 0x01, 0x0A and 0x00 would leave planes
// unwritten if a wrapper did not enable them all itself.
INSTANTIATE_TEST_SUITE_P(EveryEntryState, LatchWrapper,
                         ::testing::Combine(::testing::ValuesIn(kCalls),
                                            ::testing::Values(EntryState{0x40, 0x0F}, EntryState{0x41, 0x0F},
                                                              EntryState{0x42, 0x01}, EntryState{0x43, 0x0A},
                                                              EntryState{0x4A, 0x00})),
                         wrapper_and_state);

class WrapperSequence : public PageTest, public ::testing::WithParamInterface<WrapperCall> {};

// Write mode 1, all planes, the moves and nothing else, write mode 0.
TEST_P(WrapperSequence, SetsTheLatchStateRunsTheMovesThenWriteMode0) {
    const WrapperCall& c = GetParam();
    c.call();
    const auto& a = accesses();
    // Four accesses come before the moves and three after, so the page copy makes 64007 and an
    // empty copy 7. The assertion must stop the test on a wrong size, because the slices and the
    // loop below rely on it.
    ASSERT_EQ(a.size(), 4 + 2 * c.moves + 3);
    std::vector<Access> head(a.begin(), a.begin() + 4);
    std::vector<Access> tail(a.end() - 3, a.end());
    // The mode register is read and changed, 0x40 to 0x41, so its other bits survive. The word
    // 0x0F02 sets index 2 through its low byte and the mask 0x0F through its high byte.
    EXPECT_EQ(head,
              (std::vector<Access>{out8(0x3CE, 0x05), in8(0x3CF, 0x40), out8(0x3CF, 0x41), {K::out16, 0x3C4, 0x0F02}}));
    EXPECT_EQ(tail, (std::vector<Access>{out8(0x3CE, 0x05), in8(0x3CF, 0x41), out8(0x3CF, 0x40)}));
    for (std::size_t i = 4; i < 4 + 2 * c.moves; i += 2) {
        ASSERT_EQ(a[i].kind, K::ld8) << i;
        ASSERT_EQ(a[i + 1].kind, K::st8) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Wrappers, WrapperSequence, ::testing::ValuesIn(kCalls),
                         [](const auto& info) { return std::string(info.param.name); });

// The same copies as a person sees them, pixel by pixel.
TEST_F(PageTest, CopySoTaShowsTheTopLeft80By110PixelsAgainAtColumns80To159OfRows201To310) {
    // Both pages are saved before the copy because page 0 is source and target at once.
    std::vector<std::uint8_t> page0, page1;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 320; ++x) {
            page0.push_back(planar_pixel(x, y, kPage0));
            page1.push_back(planar_pixel(x, y, kPage1));
        }
    copy_so_ta(0, 0, kPage0, 100, 200, kPage0, 20, 110);
    int wrong = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 320; ++x) {
            bool copied = x >= 80 && x < 160 && y >= 201 && y <= 310;
            // A byte column is four pixels wide, so columns 20 to 39 are pixels 80 to 159. Pixel
            // 80,201 takes pixel 0,0, and pixel 159,310 takes pixel 79,109.
            std::uint8_t want = copied ? page0[(y - 201) * 320 + x - 80] : page0[y * 320 + x];
            // Every wrong pixel is counted, but only the first five over both pages are reported.
            if (planar_pixel(x, y, kPage0) != want && ++wrong <= 5) ADD_FAILURE() << "page 0 pixel " << x << "," << y;
            if (planar_pixel(x, y, kPage1) != page1[y * 320 + x] && ++wrong <= 5)
                ADD_FAILURE() << "page 1 pixel " << x << "," << y;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(PageTest, YLineCopyGivesPixels312To315OfEveryPage0RowPixels0To3OfPage1) {
    std::vector<std::uint8_t> left_of_page1;
    for (int y = 0; y < 400; ++y)
        for (int i = 0; i < 4; ++i) left_of_page1.push_back(planar_pixel(i, y, kPage1));
    // Byte column 78 holds pixels 312 to 315, as 78 x 4 is 312.
    y_line_copy(0, kPage1, 78, kPage0);
    for (int y = 0; y < 400; ++y)
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(planar_pixel(312 + i, y, kPage0), left_of_page1[y * 4 + i]) << "row " << y << " pixel " << i;
}

}  // namespace
}  // namespace vga400::test
