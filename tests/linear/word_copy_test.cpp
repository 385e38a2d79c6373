// The word copy between far buffers: 2 x count bytes, ascending, a word
// read whole before it is written, and never past either far-heap block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/linear/linear_fixture.h"

namespace vga400 {
namespace {

using test::FarBlock;
using test::LinearTest;

using Bytes = std::vector<std::uint8_t>;

// Letters make the results easy to read: "abcd..." in a block.
Bytes letters(std::size_t n) {
    Bytes b(n);
    // After z the letters start again, so bytes 26 apart are equal. The blocks here hold at most
    // 12 letters, which are all different.
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>('a' + i % 26);
    return b;
}
std::string text(const Bytes& b) { return {b.begin(), b.end()}; }

// Nothing checks the length, so the block must be at least as long as the bytes given.
void load(FarBlock& block, const Bytes& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) block[i] = bytes[i];
}

// Source and target inside one block of twelve letters.
TEST_F(LinearTest, WordCopyWithinOneBlockFollowsTheWordOrder) {
    // The two positions are in bytes but the count is in words, so a count of 3 moves 6 bytes.
    struct Case {
        const char* name;
        std::size_t source_at, target_at;
        std::uint16_t count;
        const char* result;
    };
    // The target one byte later shows that a word is read whole: ab goes to bytes 1 and 2, then
    // bytes 2 and 3, now b and d, go to 3 and 4, and so on to aabbddffhjkl. A copy byte by byte
    // would give aaaaaaaaajkl.
    const Case cases[] = {
        {"count 0 copies nothing", 0, 6, 0, "abcdefghijkl"},
        {"three words to a later place", 0, 6, 3, "abcdefabcdef"},
        {"one word later repeats the first word", 0, 2, 5, "abababababab"},
        {"one byte later moves whole words", 0, 1, 4, "aabbddffhjkl"},
        {"one word earlier shifts down", 2, 0, 5, "cdefghijklkl"},
        {"onto itself", 0, 0, 6, "abcdefghijkl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FarBlock block(12);
        load(block, letters(12));
        copy_so_ta_far(block.data() + c.source_at, block.data() + c.target_at, c.count);
        EXPECT_EQ(text(block.contents()), c.result);
    }
}

TEST_F(LinearTest, WordCopyStopsAtTheEndOfEitherBlock) {
    struct Case {
        const char* name;
        unsigned long source_size, target_size;
        std::uint16_t count;
        const char* target_after;
    };
    // The shorter block sets the limit, and it counts in bytes: a source of 5 gives two words and
    // then the single byte e. The largest count asks for 131070 bytes, more than 16 bits can hold,
    // and still ends after 10.
    const Case cases[] = {
        {"within both", 10, 10, 3, "abcdef...."},
        {"count reaches past the target", 10, 6, 40, "abcdef"},
        {"count reaches past the source", 5, 10, 40, "abcde....."},
        {"largest count", 10, 10, 65535, "abcdefghij"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FarBlock source(c.source_size);
        load(source, letters(c.source_size));
        FarBlock target(c.target_size);
        // The dots mark each target byte that the copy left alone.
        load(target, Bytes(c.target_size, '.'));
        copy_so_ta_far(source.data(), target.data(), c.count);
        EXPECT_EQ(text(target.contents()), c.target_after);
        EXPECT_EQ(text(source.contents()), text(letters(c.source_size))) << "the source is only read";
    }
}

TEST_F(LinearTest, WordCopyTouchesNoVideoMemory) {
    FarBlock source(64000);
    FarBlock target(64000);
    // 32000 words are 64000 bytes, exactly the length of both blocks.
    copy_so_ta_far(source.data(), target.data(), 32000);
    EXPECT_TRUE(accesses().empty());
}

}  // namespace
}  // namespace vga400
