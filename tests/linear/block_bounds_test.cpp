// Far buffers are host memory: a block transfer whose corners reach past
// the far-heap block of a pointer moves only the bytes inside that block;
// any other buffer, a static or a stack array, is copied as the corners
// say, and a null pointer is not touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
    // target_at counts from the start of the target block, even when the pointer passed to the
    // copy lies further in.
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
    // An offset is 320 * y + x from the pointer. In the first case rows 8 and 9 start at 2660 and
    // 2980, and row 10 at 3300 is past the 3200 bytes. In the third, row 10 starts at 60000 + 3200
    // = 63200 and has 800 bytes left. In the fourth, rows 203 and 204 lie past the block, while
    // row 205 at 65600 wraps to 64 and takes the source from byte 20, as the skipped rows still
    // use up their source bytes.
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
        // The runs are laid over the untouched pattern, so a byte written anywhere else fails the
        // test as surely as one that is missing.
        for (const CopiedRun& run : c.runs)
            for (std::size_t k = 0; k < run.length; ++k) expected[run.target_at + k] = block_pattern(run.source_at + k);
        EXPECT_TRUE(target.contents() == expected);
    }
}

TEST_F(LinearTest, PutImageDrawsOnlyWhatTheSourceBlockHolds) {
    // The corners ask for 10 * 5 = 50 bytes and the block has half of them.
    FarBlock source(25);
    source.fill(block_pattern);
    put_image(100, 50, 109, 54, source.data(), 0xA000);

    // Counting the stores shows that the missing bytes are not written at all, which the zeros on
    // the screen could not tell from zeros being drawn.
    EXPECT_EQ(count_of(K::st8), 25u);
    Frame shown = pc().screen();
    for (int y = 50; y <= 54; ++y)
        for (int x = 100; x <= 109; ++x) {
            std::size_t at = (y - 50) * 10 + (x - 100);
            // The last byte, 24, lands at x = 104, y = 52; the pixels after it keep the empty
            // screen's 0.
            EXPECT_EQ(shown.at(x, y), at < 25 ? block_pattern(at) : 0) << x << "," << y;
        }
}

TEST_F(LinearTest, GetImageFillsOnlyTheTargetBlock) {
    paint_screen(screen_pattern);
    FarBlock target(64);
    // From its block's 40th byte the pointer reaches 24 bytes: two rows and 4.
    get_image(100, 50, 109, 54, target.data() + 40, 0xA000);

    // The screen is not read for bytes that have no place in the block.
    EXPECT_EQ(count_of(K::ld8), 24u);
    std::vector<std::uint8_t> expected(64, 0);
    // Row and column come from dividing by the width of 10: byte 23 is row 2, column 3, so screen
    // offset 320 * 52 + 103 = 16743. The zeros before byte 40 must stay as well.
    for (std::size_t at = 0; at < 24; ++at) expected[40 + at] = screen_pattern(320 * (50 + at / 10) + 100 + at % 10);
    EXPECT_EQ(target.contents(), expected);
}

// A buffer of the program's own, outside the far heap.
std::array<std::uint8_t, 64> static_buffer;

TEST_F(LinearTest, GetImageAndPutImageUseStaticAndStackArrays) {
    std::array<std::uint8_t, 64> stack_buffer;
    for (std::uint8_t* buf : {static_buffer.data(), stack_buffer.data()}) {
        SCOPED_TRACE(buf == static_buffer.data() ? "static" : "stack");
        paint_screen(screen_pattern);
        // The image takes 50 of the 64 bytes. The marker shows whether the 14 behind it are left
        // alone.
        std::fill_n(buf, 64, 0xEE);
        get_image(10, 10, 19, 14, buf, 0xA000);

        std::vector<std::uint8_t> expected(64, 0xEE);
        for (std::size_t at = 0; at < 50; ++at) expected[at] = screen_pattern(320 * (10 + at / 10) + 10 + at % 10);
        EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + 64), expected);

        // The picture has to be gone before put_image, or pixels left from paint_screen would pass
        // for drawn ones.
        vga320x200();
        put_image(10, 10, 19, 14, buf, 0xA000);
        Frame shown = pc().screen();
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                bool inside = x >= 10 && x <= 19 && y >= 10 && y <= 14;
                // The image goes back to where it was taken from, so inside the corners the screen
                // pattern must appear unchanged.
                ASSERT_EQ(shown.at(x, y), inside ? screen_pattern(320 * y + x) : 0) << x << "," << y;
            }
    }
}

TEST_F(LinearTest, FarCopiesBetweenArraysOutsideTheFarHeap) {
    std::array<std::uint8_t, 50> source;
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = block_pattern(i);
    std::vector<std::uint8_t> area(64000);
    for (std::size_t i = 0; i < area.size(); ++i) area[i] = screen_pattern(i);

    block_copy_far(100, 50, 109, 54, source.data(), area.data());
    std::vector<std::uint8_t> expected(64000);
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = screen_pattern(i);
    // Source rows are packed 10 bytes apart, target rows 320 apart.
    for (std::size_t at = 0; at < 50; ++at) expected[320 * (50 + at / 10) + 100 + at % 10] = block_pattern(at);
    EXPECT_TRUE(area == expected);

    std::array<std::uint8_t, 12> words{};
    // The length counts words of two bytes, so 5 moves 10 bytes and the last two of the array stay
    // 0.
    copy_so_ta_far(source.data(), words.data(), 5);
    for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], i < 10 ? block_pattern(i) : 0) << i;
    EXPECT_TRUE(accesses().empty()) << "no video memory";
}

// Where only one side lies in the far heap, that side alone is bounded.
TEST_F(LinearTest, AFarHeapSideStaysBoundedBesideAnArray) {
    FarBlock short_source(25);
    short_source.fill(block_pattern);
    std::array<std::uint8_t, 40> words;
    words.fill(0xEE);
    // 20 words are 40 bytes, which the array can hold but the source cannot give. The limit of 25
    // is odd, so it falls inside the thirteenth word, of which only the first byte is copied.
    copy_so_ta_far(short_source.data(), words.data(), 20);
    for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], i < 25 ? block_pattern(i) : 0xEE) << i;

    std::array<std::uint8_t, 50> source;
    source.fill(0x77);
    // 330 bytes hold row 0 and just the ten pixels of row 1 at 320 to 329; rows 2 to 4 lie past
    // the end.
    FarBlock short_area(330);
    block_copy_far(0, 0, 9, 4, source.data(), short_area.data());
    std::vector<std::uint8_t> expected(330, 0);
    for (std::size_t at : {0u, 320u})
        for (std::size_t k = 0; k < 10; ++k) expected[at + k] = 0x77;
    EXPECT_EQ(short_area.contents(), expected);
}

TEST_F(LinearTest, NullPointersAreNotTouched) {
    paint_screen(screen_pattern);
    FarBlock block(64000);
    block.fill(block_pattern);

    put_image(0, 0, 319, 199, nullptr, 0xA000);
    get_image(0, 0, 319, 199, nullptr, 0xA000);
    // Checked before the far copies, so it speaks for put_image and get_image alone: with a null
    // buffer they neither read nor write video memory.
    EXPECT_TRUE(accesses().empty());
    block_copy_far(0, 0, 319, 199, nullptr, block.data());
    block_copy_far(0, 0, 319, 199, block.data(), nullptr);
    copy_so_ta_far(block.data(), nullptr, 32000);
    copy_so_ta_far(nullptr, block.data(), 32000);

    std::vector<std::uint8_t> pattern(64000);
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = block_pattern(i);
    // The block was the source of two calls and the target of two, and has to come through all
    // four unchanged.
    EXPECT_TRUE(block.contents() == pattern);
}

}  // namespace
}  // namespace vga400
