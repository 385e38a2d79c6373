// put16_16 and put8_16 on the adapter model: rows clipped against 0 and 400,
// the map-mask pattern of every column step, the stores in order, the
// register state left, and clear bits keeping the page.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "tests/support/accesses.h"
#include "tests/support/machine_fixture.h"
#include "vga/vga.h"

namespace vga400 {
namespace {

using test::kPage0;
using test::kPage1;
using test::out8;
using test::st8;

// The two blits as one shape, so that a table runs over both.
struct Blit {
    const char* name;
    int width;  // 8 or 16 pixels
    void (*put)(std::uint16_t, std::int16_t, const std::int8_t*, std::uint16_t, std::uint16_t);
};
constexpr Blit kBlit8{"put8_16", 8, put8_16};
constexpr Blit kBlit16{"put16_16", 16, put16_16};

// A glyph bitmap of 16 rows, 1 or 2 bytes a row.
struct Glyph {
    int width = 8;
    std::array<std::int8_t, 32> bytes{};

    bool pixel(int column, int row) const {
        const int row_bytes = width / 8;
        const auto byte = static_cast<std::uint8_t>(bytes[row * row_bytes + column / 8]);
        // Bit 7 is the leftmost pixel. Column 10 of row 1 in a 16-pixel glyph is byte 3, mask
        // 0x20.
        return byte & (0x80 >> (column % 8));
    }
};

// Every row different and none empty, so a row drawn at the wrong place shows.
Glyph numbered_rows(int width) {
    Glyph g{width, {}};
    for (int row = 0; row < 16; ++row) {
        // With 8 pixels the rows are 1 to 16. With 16 pixels the first byte alone tells the rows
        // apart, 0x80 to 0x8F; the second repeats, rows 0 and 15 both giving 0x11.
        if (width == 8) {
            g.bytes[row] = static_cast<std::int8_t>(row + 1);
        } else {
            g.bytes[2 * row] = static_cast<std::int8_t>(0x80 | row);
            g.bytes[2 * row + 1] = static_cast<std::int8_t>(0x11 * (row % 15 + 1));
        }
    }
    return g;
}

Glyph filled(int width) {
    Glyph g{width, {}};
    g.bytes.fill(static_cast<std::int8_t>(0xFF));
    return g;
}

class GlyphBlitTest : public test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        set320by400mode();
        // Drops what the mode set recorded, so accesses() begins with the blit's own port write.
        forget_accesses();
    }

    std::vector<Access> of_kind(Access::Kind kind) {
        std::vector<Access> found;
        for (const Access& a : accesses())
            if (a.kind == kind) found.push_back(a);
        return found;
    }

    // Every byte of the 64 KB window in all four planes against the picture
    // of page 0 that `expected(x, y)` gives; page 1 must stay at `page1`
    // and the spare bytes behind it at 0.
    template <typename Expected>
    void expect_window(Expected expected, std::uint8_t page1, const char* what) {
        // A page is 400 rows of 80 bytes: page 0 takes 0 to 31999, page 1 takes 32000 to 63999,
        // and the spare bytes run to 65535. Address 801 in plane 1 is column 1 * 4 + 1 = 5 of row
        // 10. The limit of 5 is tested per address, so a few more failures may be reported.
        int wrong = 0;
        for (std::uint32_t address = 0; address < 0x10000 && wrong < 5; ++address) {
            for (unsigned plane = 0; plane < 4; ++plane) {
                std::uint8_t want = address < 64000 ? page1 : 0;
                if (address < 32000)
                    want = expected(static_cast<int>(address % 80 * 4 + plane), static_cast<int>(address / 80));
                if (vga().plane_byte(plane, address) != want) {
                    ADD_FAILURE() << what << ": plane " << plane << " address " << address << " holds "
                                  << int(vga().plane_byte(plane, address)) << ", want " << int(want);
                    ++wrong;
                }
            }
        }
    }
};

// Part of the clip: which glyph rows land on the page for each y.
struct RowClipCase {
    std::int16_t y;
    int first_glyph_row;  // glyph row drawn at page row max(y, 0)
    int rows;             // 0: nothing drawn and no port written
};

// At 385 only glyph rows 0 to 14 fit, on page rows 385 to 399; at -1 glyph row 0 is lost and row 1
// lands on page row 0. 32767 and -32768 are the ends of y's type, where y + 16 or -y no longer
// fits 16 bits.
constexpr RowClipCase kRowClipCases[] = {
    {0, 0, 16},    {384, 0, 16}, {385, 0, 15}, {399, 0, 1}, {400, 0, 0},    {1000, 0, 0},
    {32767, 0, 0}, {-1, 1, 15},  {-15, 15, 1}, {-16, 0, 0}, {-32768, 0, 0},
};

TEST_F(GlyphBlitTest, RowsOutsideThePageAreLeftOutForEveryY) {
    constexpr std::uint16_t x = 41;
    constexpr std::uint8_t colour = 0x3C;
    for (const Blit& blit : {kBlit8, kBlit16}) {
        const Glyph glyph = numbered_rows(blit.width);
        for (const RowClipCase& c : kRowClipCases) {
            SCOPED_TRACE(testing::Message() << blit.name << " y " << c.y);
            // The mode is set again for each case because expect_window wants 0 wherever the glyph
            // is not, and the last case's pixels must be gone.
            set320by400mode();
            forget_accesses();
            blit.put(x, c.y, glyph.bytes.data(), colour, kPage0);

            const int top = c.y < 0 ? 0 : c.y;
            // Page row minus y is the glyph row: for y = -15, page row 0 shows glyph row 15.
            // Undrawn rows return before glyph.pixel, which could otherwise index outside the 32
            // bytes.
            auto expected = [&](int column, int row) -> std::uint8_t {
                const int glyph_row = row - c.y;
                const bool drawn = c.rows > 0 && row >= top && row < top + c.rows;
                if (!drawn || column < x || column >= x + blit.width) return 0;
                EXPECT_GE(glyph_row, c.first_glyph_row);
                return glyph.pixel(column - x, glyph_row) ? colour : 0;
            };
            expect_window(expected, 0, "page");

            const auto ports = of_kind(Access::Kind::out8);
            if (c.rows == 0) {
                EXPECT_TRUE(accesses().empty()) << "nothing drawn writes no port";
                continue;
            }
            // 16 rows give 129 writes, one row gives 9.
            ASSERT_EQ(ports.size(), 1u + 8u * c.rows) << "the index once, then eight map masks a row";
            EXPECT_EQ(ports[0].a, 0x3C4u);
            EXPECT_EQ(ports[0].b, 0x02u);
            for (std::size_t i = 1; i < ports.size(); ++i) EXPECT_EQ(ports[i].a, 0x3C5u);
        }
    }
}

// Patterns of the eight column steps for each x & 3, and the map mask left.
struct PhaseCase {
    unsigned phase;
    std::array<std::uint8_t, 8> patterns;
    std::uint8_t map_mask_left;
};

// Step s under phase p writes 0x11 << ((p + s) & 3). The same plane is set in both nibbles and the
// sequencer keeps the low four bits, so a last 0x88 leaves 0x08.
constexpr PhaseCase kPhases[] = {
    {0, {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}, 0x08},
    {1, {0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88, 0x11}, 0x01},
    {2, {0x44, 0x88, 0x11, 0x22, 0x44, 0x88, 0x11, 0x22}, 0x02},
    {3, {0x88, 0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44}, 0x04},
};

TEST_F(GlyphBlitTest, EmptyGlyphWritesTheRotatingPatternEveryStepAndStoresNothing) {
    const Glyph empty{};
    for (const Blit& blit : {kBlit8, kBlit16}) {
        for (const PhaseCase& c : kPhases) {
            SCOPED_TRACE(testing::Message() << blit.name << " x & 3 = " << c.phase);
            forget_accesses();
            blit.put(static_cast<std::uint16_t>(100 + c.phase), 0, empty.bytes.data(), 9, kPage0);
            const auto& all = accesses();
            // One index write plus 16 rows of 8 masks is 129 accesses; a store would raise the
            // count.
            ASSERT_EQ(all.size(), 1u + 16u * 8u);
            for (std::size_t i = 1; i < all.size(); ++i) {
                EXPECT_EQ(all[i].kind, Access::Kind::out8);
                EXPECT_EQ(all[i].a, 0x3C5u);
                EXPECT_EQ(all[i].b, c.patterns[(i - 1) % 8]) << "step " << (i - 1) % 8;
            }
            EXPECT_EQ(vga().sequencer().index(), 0x02);
            EXPECT_EQ(vga().sequencer().regs().map_mask, c.map_mask_left);
        }
    }
}

TEST_F(GlyphBlitTest, FilledGlyphCoversItsCellInEveryPhase) {
    for (const Blit& blit : {kBlit8, kBlit16}) {
        for (const PhaseCase& c : kPhases) {
            SCOPED_TRACE(testing::Message() << blit.name << " x & 3 = " << c.phase);
            set320by400mode();
            // 200 is a multiple of 4, so x & 3 is the phase itself.
            const int x = 200 + static_cast<int>(c.phase);
            blit.put(static_cast<std::uint16_t>(x), 30, filled(blit.width).bytes.data(), 7, kPage0);
            expect_window(
                [&](int column, int row) -> std::uint8_t {
                    return column >= x && column < x + blit.width && row >= 30 && row < 46 ? 7 : 0;
                },
                0, "page");
        }
    }
}

TEST_F(GlyphBlitTest, WorkedPut8Example) {
    std::array<std::int8_t, 16> glyph{};
    // 0x81 sets columns 0 and 7, which fall on x = 5 and 12. The offsets are 10 * 80 + 5 / 4 = 801
    // and 10 * 80 + 12 / 4 = 803.
    glyph[0] = static_cast<std::int8_t>(0x81);
    put8_16(5, 10, glyph.data(), 0x3C, kPage0);

    std::vector<Access> expected{out8(0x3C4, 0x02)};
    for (int row = 0; row < 16; ++row) {
        for (int step = 0; step < 8; ++step) {
            // The mask is written on every step, set bit or not; a store follows only where a
            // glyph bit is set.
            expected.push_back(out8(0x3C5, kPhases[1].patterns[step]));
            if (row == 0 && step == 0) expected.push_back(st8(kPage0, 801, 0x3C));
            if (row == 0 && step == 7) expected.push_back(st8(kPage0, 803, 0x3C));
        }
    }
    EXPECT_EQ(accesses(), expected);
    EXPECT_EQ(planar_pixel(5, 10), 0x3C);
    EXPECT_EQ(planar_pixel(12, 10), 0x3C);
    EXPECT_EQ(vga().sequencer().regs().map_mask, 0x01);
}

TEST_F(GlyphBlitTest, WorkedPut16ExampleOnPage1) {
    std::array<std::int8_t, 32> glyph{};
    // Columns 0 and 15 are set, so x = 5 and 20. Column 15 is step 7 of the right-hand byte, and
    // its store goes to offset 800 + 20 / 4 = 805. The offsets are counted from the page's own
    // start; the segment picks the page.
    glyph[0] = static_cast<std::int8_t>(0x80);
    glyph[1] = 0x01;
    put16_16(5, 10, glyph.data(), 0x3C, kPage1);

    std::vector<Access> expected{out8(0x3C4, 0x02)};
    for (int row = 0; row < 16; ++row) {
        for (int step = 0; step < 8; ++step) {
            expected.push_back(out8(0x3C5, kPhases[1].patterns[step]));
            if (row == 0 && step == 0) expected.push_back(st8(kPage1, 801, 0x3C));
            if (row == 0 && step == 7) expected.push_back(st8(kPage1, 805, 0x3C));
        }
    }
    EXPECT_EQ(accesses(), expected);
    EXPECT_EQ(planar_pixel(5, 10, kPage1), 0x3C);
    EXPECT_EQ(planar_pixel(20, 10, kPage1), 0x3C);
    EXPECT_EQ(planar_pixel(5, 10, kPage0), 0) << "page 0 untouched";
}

TEST_F(GlyphBlitTest, BothHalvesOfAStepAreStoredLeftFirstUnderOneMask) {
    std::array<std::int8_t, 32> glyph{};
    glyph[2] = 0x20;  // row 1, column 2
    glyph[3] = 0x20;  // row 1, column 10
    // Columns 2 and 10 lie eight apart, so they share a plane and need one mask write: x = 10 and
    // 18 give offsets 82 and 84 in row 1.
    put16_16(8, 0, glyph.data(), 1, kPage0);
    const auto& all = accesses();
    // Row 1 begins after the index write and row 0's eight steps; step 2
    // writes its mask, then both stores.
    const std::size_t at = 1 + 8 + 2;
    ASSERT_GT(all.size(), at + 2);
    EXPECT_EQ(all[at], out8(0x3C5, 0x44));
    EXPECT_EQ(all[at + 1], st8(kPage0, 80 + 2, 1));
    EXPECT_EQ(all[at + 2], st8(kPage0, 80 + 4, 1));
}

TEST_F(GlyphBlitTest, ClearBitsKeepThePageAndOnlyTheColoursLowByteCounts) {
    // Both pages hold a nonzero colour, so a clear bit drawn as 0 would show.
    clear_screen(200, kPage0);
    clear_screen(77, kPage1);
    Glyph checker{16, {}};
    // i / 2 is the row, so even rows are 0xAA and odd rows 0x55.
    for (int i = 0; i < 32; ++i) checker.bytes[i] = static_cast<std::int8_t>((i / 2) % 2 ? 0x55 : 0xAA);
    put16_16(101, 50, checker.bytes.data(), 0x1209, kPage0);

    expect_window(
        [&](int column, int row) -> std::uint8_t {
            const bool inside = column >= 101 && column < 117 && row >= 50 && row < 66;
            return inside && checker.pixel(column - 101, row - 50) ? 0x09 : 200;
        },
        77, "page 0 over colour 200, page 1 at 77");
}

// The columns past 319 are not stored: nothing lands in the next row or
// outside the page, whatever x is.
TEST_F(GlyphBlitTest, ColumnsPastTheRightEdgeAreNotDrawn) {
    struct Case {
        const Blit& blit;
        std::uint16_t x;
    };
    // x = 304 and 312 just fit and lose nothing; 305 loses one column, 319 keeps one, and from 320
    // on nothing is drawn.
    const Case cases[] = {
        {kBlit16, 304}, {kBlit16, 305}, {kBlit16, 311}, {kBlit16, 319}, {kBlit16, 320},  {kBlit16, 65535},
        {kBlit8, 312},  {kBlit8, 313},  {kBlit8, 319},  {kBlit8, 320},  {kBlit8, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blit.name << " x " << c.x);
        set320by400mode();
        // All 16 glyph rows fit at y = 384, down to the last page row. A column that ran on past
        // the edge would land at the left of the next row or, from row 399, in page 1.
        c.blit.put(c.x, 384, filled(c.blit.width).bytes.data(), 5, kPage0);
        expect_window(
            [&](int column, int row) -> std::uint8_t {
                // The sum is an int, so x = 65535 does not wrap round to small columns.
                return column >= c.x && column < c.x + c.blit.width && row >= 384 ? 5 : 0;
            },
            0, "page");
    }
}

}  // namespace
}  // namespace vga400
