// The pixel routines and the box fills: one byte store a pixel at offset
// 320 x y + x of A000h, in the order of each fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/linear/linear_fixture.h"

namespace vga400 {
namespace {

using K = Access::Kind;
using test::LinearTest;

// The sum is made in 32 bits and cut to 16, as an offset within one segment wraps: at(0, 205) is
// 65600, which becomes 64.
std::uint16_t at(std::uint32_t x, std::uint32_t y) { return static_cast<std::uint16_t>(320 * y + x); }

TEST_F(LinearTest, PsetStoresTheLowColourByteAndGetReadsItBack) {
    struct Case {
        std::uint16_t x, y, color;
        std::uint16_t offset;
        std::uint8_t stored;
    };
    const Case cases[] = {
        {319, 199, 77, 63999, 77},    {0, 0, 0x1AB, 0, 0xAB},
        {100, 50, 0xFF, 16100, 0xFF}, {0, 205, 9, 64, 9},  // past the screen: the offset wraps within A000h
        {65535, 0, 12, 65535, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Each recording must hold one call alone, because the whole list is compared below. That
        // comparison also fails on an extra access, such as a read before the store.
        forget_accesses();
        vga_pset(c.x, c.y, c.color);
        std::vector<Access> store = {{K::st8, 0xA000, c.offset, c.stored}};
        EXPECT_EQ(accesses(), store);

        forget_accesses();
        std::uint16_t got = vga_get(c.x, c.y);
        EXPECT_EQ(got, c.stored) << "zero-extended, never above 255";
        std::vector<Access> load = {{K::ld8, 0xA000, c.offset, c.stored}};
        EXPECT_EQ(accesses(), load);
    }
    // Offset 65535 lies beyond the 64000 bytes on show, so the last case is checked through its
    // accesses only.
    Frame shown = pc().screen();
    ASSERT_EQ(shown.width, 320);
    ASSERT_EQ(shown.height, 200);
    EXPECT_EQ(shown.at(319, 199), 77);
    EXPECT_EQ(shown.at(0, 0), 0xAB);
    EXPECT_EQ(shown.at(100, 50), 0xFF);
    EXPECT_EQ(shown.at(64, 0), 9) << "(0, 205) lands on offset 64";
}

TEST_F(LinearTest, BoxFillsPlotInTheirOwnOrder) {
    using Fill = void (*)(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t);
    // The offsets are listed in the order of the stores, so two fills that cover the same box
    // still need different lists.
    struct Case {
        const char* name;
        Fill fill;
        std::uint16_t x1, y1, x2, y2;
        std::vector<std::uint16_t> offsets;
    };
    // An inverted axis counts as its first coordinate alone, unlike the block transfers, where
    // inverted corners move nothing. Corners 5,5 and 4,7 give column 5 of rows 5 to 7, which is
    // offsets 1605, 1925 and 2245. A corner at 65535 is the largest 16-bit value, so a loop that
    // waits for a 16-bit counter to exceed it would never end.
    const Case cases[] = {
        {"linex rows", linex, 10, 20, 12, 21, {at(10, 20), at(11, 20), at(12, 20), at(10, 21), at(11, 21), at(12, 21)}},
        {"liney columns",
         liney,
         10,
         20,
         12,
         21,
         {at(10, 20), at(10, 21), at(11, 20), at(11, 21), at(12, 20), at(12, 21)}},
        {"linex both inverted", linex, 5, 5, 4, 4, {at(5, 5)}},
        {"liney both inverted", liney, 5, 5, 4, 4, {at(5, 5)}},
        {"linex x inverted: column x1", linex, 5, 5, 4, 7, {at(5, 5), at(5, 6), at(5, 7)}},
        {"linex y inverted: row y1", linex, 5, 5, 7, 4, {at(5, 5), at(6, 5), at(7, 5)}},
        {"liney y inverted: row y1", liney, 5, 5, 7, 4, {at(5, 5), at(6, 5), at(7, 5)}},
        {"liney x inverted: column x1", liney, 5, 5, 4, 7, {at(5, 5), at(5, 6), at(5, 7)}},
        {"linex single pixel", linex, 319, 199, 319, 199, {63999}},
        // Corners at 65535 end the loops; offsets wrap within the segment.
        {"linex to x 65535", linex, 65534, 0, 65535, 0, {65534, 65535}},
        {"liney to y 65535", liney, 0, 65534, 0, 65535, {64896, 65216}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget_accesses();
        c.fill(c.x1, c.y1, c.x2, c.y2, 0x130);
        EXPECT_EQ(stored_offsets(), c.offsets);
        // This walks every access, not just the stores, so a read that returned another byte would
        // fail here too.
        for (const Access& a : accesses()) EXPECT_EQ(a.c, 0x30u) << "the colour's low byte";
    }
}

// The order of the stores differs between the fills, but the picture must not. The boxes lie
// apart, so neither fill can hide a mistake of the other, and every pixel outside them must still
// be 0 from the mode set.
TEST_F(LinearTest, BothFillsLeaveTheSameBoxOnTheScreen) {
    linex(10, 20, 12, 21, 41);
    liney(200, 100, 202, 101, 41);
    Frame shown = pc().screen();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            bool in_first = x >= 10 && x <= 12 && y >= 20 && y <= 21;
            bool in_second = x >= 200 && x <= 202 && y >= 100 && y <= 101;
            ASSERT_EQ(shown.at(x, y), in_first || in_second ? 41 : 0) << x << "," << y;
        }
}

}  // namespace
}  // namespace vga400
