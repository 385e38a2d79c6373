// The driver's latch copies in write mode 1 with all planes enabled: what
// lands where in all four planes, the order of the moves, offsets folding at
// 64 KB, overlaps, and that nothing but the moves happens.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/pages/page_fixture.h"

namespace vga400::test {
namespace {

using K = Access::Kind;

// One latch move: a read at one segment:offset, then a write at another.
struct Move {
    std::uint32_t from_segment, from_offset, to_segment, to_offset;
    bool operator==(const Move&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Move& m) {
    return os << std::hex << m.from_segment << ":" << m.from_offset << " -> " << m.to_segment << ":" << m.to_offset;
}

class LatchCopyTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        enter_latch_copy_state();
    }

    // The recording as moves; anything else recorded (a port access, a
    // write without its read, a write of another byte than the one read)
    // fails the test.
    std::vector<Move> recorded_moves() {
        std::vector<Move> moves;
        const auto& a = accesses();
        for (std::size_t i = 0; i < a.size(); i += 2) {
            if (a[i].kind != K::ld8 || i + 1 >= a.size() || a[i + 1].kind != K::st8) {
                ADD_FAILURE() << "access " << i << " is " << format_access(a[i]) << ", not a read followed by a write";
                return moves;
            }
            if (a[i + 1].c != a[i].c) {
                ADD_FAILURE() << "move " << i / 2 << " read " << format_access(a[i]) << " but wrote "
                              << format_access(a[i + 1]);
                return moves;
            }
            moves.push_back({a[i].a, a[i].b, a[i + 1].a, a[i + 1].b});
        }
        return moves;
    }
};

// copy_page

struct PageCase {
    const char* name;
    std::uint16_t source, target;
};

class CopyPage : public LatchCopyTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(CopyPage, TargetPageBecomesAnExactCopyInAllFourPlanesAndNothingElseChanges) {
    const PageCase& c = GetParam();
    Planes before = planes();
    copy_page(c.source, c.target);
    Planes expected = before;
    for (std::uint16_t o = 0; o < 32000; ++o) expected[plane_address(c.target, o)] = before[plane_address(c.source, o)];
    expect_planes(expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, CopyPage,
                         ::testing::Values(PageCase{"Page0ToPage1", kPage0, kPage1},
                                           PageCase{"Page1ToPage0", kPage1, kPage0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LatchCopyTest, CopyPageMoves32000BytesInAscendingOrderAndTouchesNoRegister) {
    copy_page(kPage0, kPage1);
    std::vector<Move> moves = recorded_moves();
    ASSERT_EQ(moves.size(), 32000u);
    for (std::uint32_t o = 0; o < 32000; ++o) ASSERT_EQ(moves[o], (Move{kPage0, o, kPage1, o})) << "move " << o;
    EXPECT_EQ(vga().graphics().write_mode(), 1u) << "the state is left as found";
    EXPECT_EQ(vga().sequencer().regs().map_mask, 0x0F);
}

// Outside the latch-copy state the byte a move stores is what counts: in
// write mode 0 it is the byte read from plane 0 (read map select 0), and it
// lands in all four planes.
TEST_F(LatchCopyTest, InWriteMode0AMoveStoresTheByteItRead) {
    set_write_mode(0);
    forget_accesses();
    Planes before = planes();
    copy_page1_page2(0, 3, kPage0, 10, 5, kPage1, 4, 1);
    Planes expected = before;
    for (std::uint32_t j = 0; j < 4; ++j)
        expected[32000 + 80 * 5 + 10 + j] = (before[80 * 3 + j] & 0xFFu) * 0x01010101u;
    expect_planes(expected);
    EXPECT_EQ(recorded_moves().size(), 4u);
}

// yline_memory_move

struct ColumnCase {
    const char* name;
    std::uint16_t so_x, pa_so, ta_x, pa_ta;
    std::function<std::uint32_t(std::uint32_t)> source_of_row;  // plane address that row k reads
    std::function<std::uint32_t(std::uint32_t)> target_of_row;  // plane address that row k writes
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class ColumnCopy : public LatchCopyTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnCopy, EachRowReceivesItsSourceByteAndNothingElseChanges) {
    const ColumnCase& c = GetParam();
    Planes before = planes();
    yline_memory_move(c.so_x, c.pa_so, c.ta_x, c.pa_ta);
    Planes expected = before;
    for (std::uint32_t k = 0; k < 400; ++k) expected[c.target_of_row(k)] = before[c.source_of_row(k)];
    expect_planes(expected);
    EXPECT_EQ(recorded_moves().size(), 400u);
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnCopy,
                         ::testing::Values(
                             // Pixels 312 to 315 of page 0 take pixels 0 to 3 of page 1, row by row.
                             ColumnCase{"Page1Column0ToPage0Column78", 0, kPage1, 78, kPage0,
                                        [](auto k) { return 32000 + 80 * k; }, [](auto k) { return 80 * k + 78; }},
                             // -78: row 0 writes among the spare bytes, row k byte column 2 of row k - 1.
                             ColumnCase{"TargetMinus78FoldsBehindPage1", 5, kPage0, 65458, kPage0,
                                        [](auto k) { return 80 * k + 5; },
                                        [](auto k) { return k == 0 ? 65458u : 80 * (k - 1) + 2; }},
                             ColumnCase{"SameColumnIntoTheOtherPage", 79, kPage0, 79, kPage1,
                                        [](auto k) { return 80 * k + 79; }, [](auto k) { return 32000 + 80 * k + 79; }},
                             // Column 80 is column 0 of the next row; row 399 reads the first spare byte.
                             ColumnCase{"Column80IsColumn0OfTheNextRow", 80, kPage1, 0, kPage0,
                                        [](auto k) { return 32000 + 80 * (k + 1); }, [](auto k) { return 80 * k; }},
                             ColumnCase{"OtherSegmentsAreUsedUnchanged", 3, kPage0, 0, 0xA100,
                                        [](auto k) { return 80 * k + 3; }, [](auto k) { return 0x1000 + 80 * k; }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LatchCopyTest, ColumnCopyMovesTopRowFirstAndFoldsTheOffsetAt64K) {
    yline_memory_move(5, kPage0, 65458, kPage0);
    std::vector<Move> moves = recorded_moves();
    ASSERT_EQ(moves.size(), 400u);
    EXPECT_EQ(moves[0], (Move{kPage0, 5, kPage0, 65458}));
    EXPECT_EQ(moves[1], (Move{kPage0, 85, kPage0, 2}));
    EXPECT_EQ(moves[399], (Move{kPage0, 31925, kPage0, 31842}));
    for (std::size_t k = 1; k < moves.size(); ++k) ASSERT_EQ(moves[k].from_offset, moves[k - 1].from_offset + 80);
}

// copy_page1_page2

struct RectangleCase {
    const char* name;
    std::uint16_t p1_x, p1_y, source, p2_x, p2_y, target, w, h;
    // Applies the expected result to a copy of the planes before the call.
    std::function<void(Planes& expected, const Planes& before)> result;
};

void PrintTo(const RectangleCase& c, std::ostream* os) { *os << c.name; }

class RectangleCopy : public LatchCopyTest, public ::testing::WithParamInterface<RectangleCase> {};

TEST_P(RectangleCopy, GivesExactlyTheStatedResult) {
    const RectangleCase& c = GetParam();
    Planes before = planes();
    copy_page1_page2(c.p1_x, c.p1_y, c.source, c.p2_x, c.p2_y, c.target, c.w, c.h);
    Planes expected = before;
    c.result(expected, before);
    expect_planes(expected);
    EXPECT_EQ(recorded_moves().size(), std::size_t{c.w} * c.h);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, RectangleCopy,
    ::testing::Values(
        // Rows 0-109, byte columns 0-19 to rows 201-310, byte columns 20-39.
        RectangleCase{"Column100OfRow200IsColumn20OfRow201", 0, 0, kPage0, 100, 200, kPage0, 20, 110,
                      [](Planes& e, const Planes& b) {
                          for (int r = 0; r < 110; ++r)
                              for (int col = 0; col < 20; ++col) e[80 * (201 + r) + 20 + col] = b[80 * r + col];
                      }},
        // Each source row: 10 bytes at columns 70-79, 10 at columns 0-9 of the row below.
        RectangleCase{"RowRunningPastColumn79ContinuesInTheRowBelow", 0, 0, kPage1, 70, 10, kPage0, 20, 5,
                      [](Planes& e, const Planes& b) {
                          for (int r = 0; r < 5; ++r)
                              for (int col = 0; col < 20; ++col) {
                                  int at = col < 10 ? 80 * (10 + r) + 70 + col : 80 * (11 + r) + col - 10;
                                  e[at] = b[32000 + 80 * r + col];
                              }
                      }},
        // Target 65530: six bytes to the top of the 64 KB, the other four at 0.
        RectangleCase{"TargetOffsetFoldsAt64K", 0, 0, kPage1, 90, 818, kPage0, 10, 1,
                      [](Planes& e, const Planes& b) {
                          for (int j = 0; j < 10; ++j) e[(65530 + j) & 0xFFFF] = b[32000 + j];
                      }},
        RectangleCase{"SourceOffsetFoldsAt64K", 10, 819, kPage0, 0, 0, kPage1, 10, 1,
                      [](Planes& e, const Planes& b) {
                          for (int j = 0; j < 10; ++j) e[32000 + j] = b[(65530 + j) & 0xFFFF];
                      }},
        // Bytes 65520-65535 lie in the window, the rest of the run beyond it.
        RectangleCase{"MovesPastTheWindowTouchNothing", 0, 0, kPage0, 0, 419, kPage1, 80, 2,
                      [](Planes& e, const Planes& b) {
                          for (int j = 0; j < 16; ++j) e[65520 + j] = b[j];
                      }},
        RectangleCase{"ZeroWidthMovesNothing", 0, 0, kPage0, 0, 10, kPage0, 0, 110, [](Planes&, const Planes&) {}},
        RectangleCase{"ZeroHeightMovesNothing", 0, 0, kPage0, 0, 10, kPage0, 20, 0, [](Planes&, const Planes&) {}},
        // Overlaps: the result of the moves one by one, in ascending order.
        RectangleCase{"TargetOneAfterSourceRepeatsTheFirstByte", 0, 0, kPage0, 1, 0, kPage0, 4, 1,
                      [](Planes& e, const Planes& b) {
                          for (int col = 1; col <= 4; ++col) e[col] = b[0];
                      }},
        RectangleCase{"TargetOneBeforeSourceMovesBytesUnchanged", 1, 0, kPage0, 0, 0, kPage0, 4, 1,
                      [](Planes& e, const Planes& b) {
                          for (int col = 0; col < 4; ++col) e[col] = b[col + 1];
                      }},
        RectangleCase{"TargetOneRowBelowRepeatsTheTopRow", 3, 0, kPage0, 3, 1, kPage0, 2, 3,
                      [](Planes& e, const Planes& b) {
                          for (int r = 1; r <= 3; ++r) {
                              e[80 * r + 3] = b[3];
                              e[80 * r + 4] = b[4];
                          }
                      }},
        // Row 399 of page 0 shifted 40 bytes on, into page 1's row 0.
        RectangleCase{"OverlapRunsOnIntoPage1", 0, 399, kPage0, 40, 399, kPage0, 80, 1,
                      [](Planes& e, const Planes& b) {
                          for (int j = 0; j < 80; ++j) e[31960 + j] = b[31920 + j % 40];
                      }},
        RectangleCase{"SourceEqualToTargetChangesNothing", 5, 5, kPage1, 5, 5, kPage1, 30, 40,
                      [](Planes&, const Planes&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LatchCopyTest, RectangleGoesRowByRowEachRowAscending) {
    copy_page1_page2(78, 1, kPage0, 5, 2, kPage1, 3, 2);
    std::vector<Move> expected = {
        {kPage0, 158, kPage1, 165}, {kPage0, 159, kPage1, 166}, {kPage0, 160, kPage1, 167},
        {kPage0, 238, kPage1, 245}, {kPage0, 239, kPage1, 246}, {kPage0, 240, kPage1, 247},
    };
    EXPECT_EQ(recorded_moves(), expected);
}

}  // namespace
}  // namespace vga400::test
