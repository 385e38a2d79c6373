// Dots and lines: where each pixel lands, in what order, under which mask.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/support/machine_fixture.h"
#include "vga/vga.h"

namespace vga400 {
namespace {

using K = Access::Kind;
using Pixel = std::pair<int, int>;

// Checks put_dot and m_line from two sides: the port writes and stores they record, and the bytes
// and map mask left in the adapter. SetUp enters the 400-line mode and then empties the recording,
// so a test starts with just its own drawing in it. The line tests turn the recording back into
// pixels with plotted, drop the doubled start with distinct, and compare the result, order
// included, with literal lists or lists built by the helpers.
class DotLineTest : public test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        set320by400mode();
        forget_accesses();
    }

    // Pixels in the order the recording plotted them: each store decoded
    // back through the map mask that was in force.
    std::vector<Pixel> plotted(std::uint16_t vseg = 0xA000) {
        // Follows the writes to 0x3C5 as the stores go by, so a mask write has to stand before the
        // first store in the recording. Offset 8025 under mask 1 gives x = 8025 % 80 * 4 + 0 = 100
        // and y = 8025 / 80 = 100.
        std::vector<Pixel> pixels;
        unsigned mask = 0;
        for (const Access& a : accesses()) {
            if (a.kind == K::out8 && a.a == 0x3C5) mask = a.b;
            if (a.kind != K::st8) continue;
            EXPECT_EQ(a.a, vseg);
            int plane = __builtin_ctz(mask);
            EXPECT_EQ(mask, 1u << plane) << "one plane a pixel";
            pixels.emplace_back(static_cast<int>(a.b % 80) * 4 + plane, static_cast<int>(a.b / 80));
        }
        return pixels;
    }

    // Merges neighbouring repeats only: a pixel plotted again later in the line stays in the list
    // and fails the comparison.
    static std::vector<Pixel> distinct(const std::vector<Pixel>& in) {
        std::vector<Pixel> out;
        for (const Pixel& p : in)
            if (out.empty() || out.back() != p) out.push_back(p);
        return out;
    }
};

TEST_F(DotLineTest, PutDotWritesTheMapMaskThenOneByte) {
    struct Case {
        std::uint16_t x, y, color, vseg;
        unsigned plane;
        std::uint16_t offset;
        std::uint8_t stored;
    };
    // For (210,300) the offset is 300 * 80 + 210 / 4 = 24052 and the plane 210 & 3 = 2. Segment
    // 0xA7D0 starts 0x7D0 * 16 = 32000 bytes above 0xA000, the page base added below.
    const Case cases[] = {
        {100, 100, 50, 0xA000, 0, 8025, 50},
        {210, 300, 170, 0xA000, 2, 24052, 170},
        {319, 399, 0x1FF, 0xA7D0, 3, 31999, 0xFF},  // high byte of the colour ignored
        {0, 0, 0x207, 0xA7D0, 0, 0, 7},
    };
    for (const Case& c : cases) {
        forget_accesses();
        put_dot(c.x, c.y, c.color, c.vseg);
        std::vector<Access> expected = {
            {K::out8, 0x3C4, 0x02}, {K::out8, 0x3C5, 1u << c.plane}, {K::st8, c.vseg, c.offset, c.stored}};
        EXPECT_EQ(accesses(), expected) << c.x << "," << c.y;
        std::uint32_t page = (c.vseg - 0xA000u) * 16;
        EXPECT_EQ(vga().plane_byte(c.plane, page + c.offset), c.stored);
        EXPECT_EQ(vga().sequencer().regs().map_mask, 1u << c.plane) << "left at the pixel's plane";
        EXPECT_EQ(vga().sequencer().index(), 0x02);
    }
}

std::vector<Pixel> diagonal_319_399() {
    // y-major with error dy/2 = 199, adding dx = 319 and stepping x past 399.
    std::vector<Pixel> p;
    // 199 + 319 = 518 passes 399, so x becomes 1 and the error 119; 438 then gives x = 2 and 39;
    // 358 leaves x alone, hence (2,2) followed by (2,3).
    int x = 0, err = 199;
    for (int y = 0; y < 399; ++y) {
        p.emplace_back(x, y);
        err += 319;
        if (err > 399) {
            ++x;
            err -= 399;
        }
    }
    return p;
}

std::vector<Pixel> column(int x, int from, int to) {
    std::vector<Pixel> p;
    for (int y = from; y < to; ++y) p.emplace_back(x, y);
    return p;
}

TEST_F(DotLineTest, WorkedLinesInDrawingOrder) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<Pixel> pixels;
    };
    // The lists leave out the end point, save for the line of no length, which is its one point.
    // Direction matters: (0,0)-(4,2) passes through (1,0), the reverse through (1,1).
    const Case cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}}},
        {0, 0, 6, 4, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 3}}},
        {0, 0, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {0, 0, 319, 399, diagonal_319_399()},
        {60, 0, 60, 350, column(60, 0, 350)},
        {0, 0, 1, 1, {{0, 0}}},
        {7, 7, 7, 7, {{7, 7}}},
        {2, 2, 5, 5, {{2, 2}, {3, 3}, {4, 4}}},  // equal distances: y-major, both step
    };
    for (const Case& c : cases) {
        // Clears the planes again, so that a pixel of colour 170 from an earlier case cannot
        // satisfy the planar_pixel check.
        set320by400mode();
        forget_accesses();
        m_line(static_cast<std::uint16_t>(c.x1), static_cast<std::uint16_t>(c.y1), static_cast<std::uint16_t>(c.x2),
               static_cast<std::uint16_t>(c.y2), 170, 0xA000);
        std::vector<Pixel> drawn = plotted();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0], drawn.size() > 1 ? drawn[1] : drawn[0]) << "the start is plotted twice";
        EXPECT_EQ(distinct(drawn), c.pixels) << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
        for (const Pixel& p : c.pixels) EXPECT_EQ(planar_pixel(p.first, p.second), 170);
        unsigned last_plane = static_cast<unsigned>(c.pixels.back().first & 3);
        EXPECT_EQ(vga().sequencer().regs().map_mask, 1u << last_plane);
    }
}

TEST_F(DotLineTest, TheLastDiagonalPixelIs318By398) {
    m_line(0, 0, 319, 399, 170, 0xA000);
    std::vector<Pixel> drawn = distinct(plotted());
    ASSERT_EQ(drawn.size(), 399u);
    std::vector<Pixel> start(drawn.begin(), drawn.begin() + 11);
    std::vector<Pixel> expected = {{0, 0}, {1, 1}, {2, 2}, {2, 3}, {3, 4}, {4, 5},
                                   {5, 6}, {6, 7}, {6, 8}, {7, 9}, {8, 10}};
    EXPECT_EQ(start, expected);
    EXPECT_EQ(drawn[396], (Pixel{317, 396}));
    EXPECT_EQ(drawn[397], (Pixel{317, 397}));
    EXPECT_EQ(drawn[398], (Pixel{318, 398}));
    EXPECT_EQ(planar_pixel(319, 399), 0) << "the end point is never drawn";
}

TEST_F(DotLineTest, EachPixelCostsTwoPortWritesAndOneStore) {
    m_line(10, 10, 20, 10, 0x133, 0xA7D0);
    int outs = 0, stores = 0;
    for (const Access& a : accesses()) {
        if (a.kind == K::out8) ++outs;
        if (a.kind == K::st8) {
            ++stores;
            EXPECT_EQ(a.c, 0x33u);
        }
    }
    EXPECT_EQ(stores, 11);  // the start twice, then 9 more
    EXPECT_EQ(outs, 2 * stores);
    // The segment has to be passed here, since plotted expects 0xA000 by default and checks it on
    // each store.
    EXPECT_EQ(distinct(plotted(0xA7D0)).size(), 10u);
}

}  // namespace
}  // namespace vga400
