// Far buffers are host memory: a block transfer whose corners reach past
// the far-heap block of a pointer moves only the bytes inside that block,
// and a pointer that no far-heap block holds is not touched at all.
#include <gtest/gtest.h>

#include <vector>

#include "tests/linear/linear_fixture.h"

namespace vga400 {
namespace {

using K = Access::Kind;
using test::block_pattern;
using test::FarBlock;
using test::LinearTest;
using test::screen_pattern;

// `length` bytes from `source_at` of the compact block land at `target_at`.
struct CopiedRun {
    std::size_t target_at, source_at, length;
};

TEST_F(LinearTest, BlockCopyFarMovesOnlyBytesInsideBothBlocks) {
    struct Case {
        const char* name;
        unsigned long source_size, target_size;
        std::size_t target_pointer_at;  // where in its block the target pointer points
        std::uint16_t x1, y1, x2, y2;
        std::vector<CopiedRun> runs;
    };
    const Case cases[] = {
        {"target block ends in the second row", 50, 3200, 0, 100, 8, 109, 12, {{2660, 0, 10}, {2980, 10, 10}}},
        {"source block shorter than the corners",
         25,
         64000,
         0,
         100,
         50,
         109,
         54,
         {{16100, 0, 10}, {16420, 10, 10}, {16740, 20, 5}}},
        {"target pointer 4000 bytes before its block's end", 64000, 64000, 60000, 0, 10, 319, 20, {{63200, 0, 800}}},
        {"rows past offset 65535 wrap onto the block's start", 30, 64000, 0, 0, 203, 9, 205, {{64, 20, 10}}},
        {"the whole block past the target", 50, 1000, 0, 0, 100, 9, 104, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FarBlock source(c.source_size);
        source.fill(block_pattern);
        FarBlock target(c.target_size);
        target.fill(screen_pattern);

        block_copy_far(c.x1, c.y1, c.x2, c.y2, source.data(), target.data() + c.target_pointer_at);

        std::vector<std::uint8_t> expected(c.target_size);
        for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = screen_pattern(i);
        for (const CopiedRun& run : c.runs)
            for (std::size_t k = 0; k < run.length; ++k) expected[run.target_at + k] = block_pattern(run.source_at + k);
        EXPECT_TRUE(target.contents() == expected);
    }
}

TEST_F(LinearTest, PutImageDrawsOnlyWhatTheSourceBlockHolds) {
    FarBlock source(25);
    source.fill(block_pattern);
    put_image(100, 50, 109, 54, source.data(), 0xA000);

    EXPECT_EQ(count_of(K::st8), 25u);
    Frame shown = pc().screen();
    for (int y = 50; y <= 54; ++y)
        for (int x = 100; x <= 109; ++x) {
            std::size_t at = (y - 50) * 10 + (x - 100);
            EXPECT_EQ(shown.at(x, y), at < 25 ? block_pattern(at) : 0) << x << "," << y;
        }
}

TEST_F(LinearTest, GetImageFillsOnlyTheTargetBlock) {
    paint_screen(screen_pattern);
    FarBlock target(64);
    // From its block's 40th byte the pointer reaches 24 bytes: two rows and 4.
    get_image(100, 50, 109, 54, target.data() + 40, 0xA000);

    EXPECT_EQ(count_of(K::ld8), 24u);
    std::vector<std::uint8_t> expected(64, 0);
    for (std::size_t at = 0; at < 24; ++at) expected[40 + at] = screen_pattern(320 * (50 + at / 10) + 100 + at % 10);
    EXPECT_EQ(target.contents(), expected);
}

TEST_F(LinearTest, PointersOutsideTheFarHeapAreNotTouched) {
    paint_screen(screen_pattern);
    std::vector<std::uint8_t> host(64000, 0x5A);
    const std::vector<std::uint8_t> before = host;
    FarBlock block(64000);
    block.fill(block_pattern);
    FarBlock freed(64000);
    std::uint8_t* dangling = freed.data();
    farfree(dangling);  // the block's own farfree later ignores the unknown pointer

    put_image(0, 0, 319, 199, host.data(), 0xA000);
    put_image(0, 0, 319, 199, nullptr, 0xA000);
    put_image(0, 0, 319, 199, dangling, 0xA000);
    EXPECT_EQ(count_of(K::st8), 0u);

    get_image(0, 0, 319, 199, host.data(), 0xA000);
    get_image(0, 0, 319, 199, nullptr, 0xA000);
    get_image(0, 0, 319, 199, dangling, 0xA000);
    EXPECT_EQ(count_of(K::ld8), 0u);

    block_copy_far(0, 0, 319, 199, block.data(), host.data());
    block_copy_far(0, 0, 319, 199, host.data(), block.data());
    block_copy_far(0, 0, 319, 199, nullptr, block.data());
    block_copy_far(0, 0, 319, 199, block.data(), dangling);
    copy_so_ta_far(block.data(), host.data(), 32000);
    copy_so_ta_far(host.data(), block.data(), 32000);
    copy_so_ta_far(block.data(), nullptr, 32000);
    copy_so_ta_far(dangling, block.data(), 32000);

    EXPECT_TRUE(host == before);
    std::vector<std::uint8_t> pattern(64000);
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = block_pattern(i);
    EXPECT_TRUE(block.contents() == pattern);
}

}  // namespace
}  // namespace vga400
