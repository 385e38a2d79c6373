// The block transfers between a compact block and rows of 320 bytes: the
// screen as scanned out, a far 320 x 200 buffer, and inverted corners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/linear/linear_fixture.h"

namespace vga400 {
namespace {

using K = Access::Kind;
using test::block_pattern;
using test::FarBlock;
using test::LinearTest;
using test::screen_pattern;

struct Corners {
    std::uint16_t x1, y1, x2, y2;
    bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    std::size_t width() const { return x2 - x1 + 1u; }
    // Position in the compact block of a pixel inside the corners.
    std::size_t compact(int x, int y) const { return (y - y1) * width() + (x - x1); }
    std::string name() const {
        return std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) + "," + std::to_string(y2);
    }
};

TEST_F(LinearTest, PutImageOfAFullBlockFillsTheWholeScreen) {
    FarBlock picture(64000);
    picture.fill(screen_pattern);
    put_image(0, 0, 319, 199, picture.data(), 0xA000);

    EXPECT_EQ(count_of(K::st8), 64000u);
    Frame shown = pc().screen();
    ASSERT_EQ(shown.width, 320);
    ASSERT_EQ(shown.height, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(shown.at(x, y), screen_pattern(320 * y + x)) << x << "," << y;
}

TEST_F(LinearTest, GetImageTakesTheCornersRowsAndPutImageRestoresThem) {
    paint_screen(screen_pattern);
    const Corners box{10, 10, 19, 14};
    FarBlock buf(64);
    for (int i = 0; i < 64; ++i) buf[i] = 0xEE;

    get_image(box.x1, box.y1, box.x2, box.y2, buf.data(), 0xA000);
    EXPECT_EQ(count_of(K::ld8), 50u);
    for (int y = 10; y <= 14; ++y)
        for (int x = 10; x <= 19; ++x) EXPECT_EQ(buf[box.compact(x, y)], screen_pattern(320 * y + x)) << x << "," << y;
    for (int i = 50; i < 64; ++i) EXPECT_EQ(buf[i], 0xEE) << "only 5 rows of 10 bytes";

    vga320x200();  // the mode set clears the screen
    put_image(box.x1, box.y1, box.x2, box.y2, buf.data(), 0xA000);
    Frame shown = pc().screen();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(shown.at(x, y), box.holds(x, y) ? screen_pattern(320 * y + x) : 0) << x << "," << y;
}

TEST_F(LinearTest, BlockCopyFarChangesABufferAsPutImageChangesTheScreen) {
    const Corners cases[] = {
        {100, 50, 109, 54}, {0, 0, 319, 199}, {319, 199, 319, 199}, {0, 0, 0, 199}, {5, 198, 314, 199},
    };
    for (const Corners& box : cases) {
        SCOPED_TRACE(box.name());
        FarBlock source(64000);
        source.fill(block_pattern);
        FarBlock target(64000);
        target.fill(screen_pattern);
        paint_screen(screen_pattern);

        block_copy_far(box.x1, box.y1, box.x2, box.y2, source.data(), target.data());
        put_image(box.x1, box.y1, box.x2, box.y2, source.data(), 0xA000);

        Frame shown = pc().screen();
        EXPECT_TRUE(target.contents() == shown.pixels);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                std::uint8_t expected =
                    box.holds(x, y) ? block_pattern(box.compact(x, y)) : screen_pattern(320 * y + x);
                ASSERT_EQ(shown.at(x, y), expected) << x << "," << y;
            }
    }
}

TEST_F(LinearTest, BlockCopyFarCountsFromTheTargetPointer) {
    FarBlock source(4);
    for (int i = 0; i < 4; ++i) source[i] = static_cast<std::uint8_t>(0x50 + i);
    FarBlock area(2000);
    // Row 0 column 0 is the byte the pointer addresses, here 7 bytes in.
    block_copy_far(2, 1, 3, 2, source.data(), area.data() + 7);
    std::vector<std::uint8_t> expected(2000, 0);
    expected[7 + 322] = 0x50;
    expected[7 + 323] = 0x51;
    expected[7 + 642] = 0x52;
    expected[7 + 643] = 0x53;
    EXPECT_EQ(area.contents(), expected);
}

// The transfers run top row first, each row's bytes ascending: inside one
// buffer, a copy whose rows start one byte after its compact block repeats
// that block's first byte along the top row, and the second row reads a
// byte that the top row has already written.
TEST_F(LinearTest, BlockTransfersRunTopRowFirstBytesAscending) {
    FarBlock area(700);
    area.fill([](std::size_t i) { return static_cast<std::uint8_t>('a' + i % 26); });
    block_copy_far(1, 0, 3, 1, area.data(), area.data());
    const std::vector<std::uint8_t> bytes = area.contents();
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "aaaaef");
    EXPECT_EQ(std::string(bytes.begin() + 320, bytes.begin() + 325), "iaefm");

    FarBlock block(6);
    put_image(2, 1, 4, 2, block.data(), 0xA000);
    EXPECT_EQ(stored_offsets(), (std::vector<std::uint16_t>{322, 323, 324, 642, 643, 644}));
}

// Inverted corners make no block: nothing is read or written.
TEST_F(LinearTest, InvertedCornersTransferNothing) {
    const Corners cases[] = {
        {11, 10, 10, 14},  // width would wrap to 0
        {30, 10, 10, 14},  // width would wrap to 65516
        {10, 15, 19, 14}, {10, 40, 19, 14}, {20, 20, 10, 10},
    };
    for (const Corners& box : cases) {
        SCOPED_TRACE(box.name());
        FarBlock block(64000);
        block.fill(block_pattern);
        FarBlock area(64000);
        area.fill(screen_pattern);
        paint_screen(screen_pattern);

        put_image(box.x1, box.y1, box.x2, box.y2, block.data(), 0xA000);
        get_image(box.x1, box.y1, box.x2, box.y2, block.data(), 0xA000);
        block_copy_far(box.x1, box.y1, box.x2, box.y2, block.data(), area.data());

        EXPECT_TRUE(accesses().empty());
        FarBlock untouched(64000);
        untouched.fill(block_pattern);
        EXPECT_TRUE(block.contents() == untouched.contents());
        untouched.fill(screen_pattern);
        EXPECT_TRUE(area.contents() == untouched.contents());
    }
}

}  // namespace
}  // namespace vga400
