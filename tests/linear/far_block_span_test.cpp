// The far-heap query that the block copies bound their host accesses by.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime.h"
#include "tests/support/machine_fixture.h"

namespace vga400 {
namespace {

// Allocates blocks with farmalloc and asks far_block_span about addresses in and around them. An
// address inside a live block must give that block's start and full size, however far in it lies,
// so that a copy can work out how many bytes remain up to the block's end. An address in no live
// block gives a null start and size 0.
class FarBlockSpanTest : public test::MachineTest {};

TEST_F(FarBlockSpanTest, EveryByteOfABlockGivesThatBlock) {
    auto* small = static_cast<std::uint8_t*>(farmalloc(10));
    auto* large = static_cast<std::uint8_t*>(farmalloc(64000));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    struct Case {
        const std::uint8_t* address;
        const std::uint8_t* start;
        std::uint64_t size;
    };
    const Case cases[] = {
        {small, small, 10},
        {small + 9, small, 10},
        {large, large, 64000},
        {large + 31999, large, 64000},
        {large + 63999, large, 64000},
    };
    for (const Case& c : cases) {
        FarBlockSpan span = far_block_span(c.address);
        EXPECT_EQ(span.start, c.start);
        EXPECT_EQ(span.size, c.size);
    }
    // Only this block is ruled out as the answer, since the address after it may belong to another
    // one.
    EXPECT_NE(far_block_span(small + 10).start, small) << "one past the end is not in the block";
    EXPECT_NE(far_block_span(large + 64000).start, large);
    farfree(small);
    farfree(large);
}

TEST_F(FarBlockSpanTest, AddressesOutsideTheHeapGiveNoBlock) {
    std::vector<std::uint8_t> host(100);
    // No allocation follows the farfree, so the heap cannot have handed this address out again.
    const void* freed = farmalloc(100);
    farfree(const_cast<void*>(freed));
    const void* addresses[] = {host.data(), nullptr, freed};
    for (const void* address : addresses) {
        FarBlockSpan span = far_block_span(address);
        EXPECT_EQ(span.start, nullptr);
        EXPECT_EQ(span.size, 0u);
    }
}

}  // namespace
}  // namespace vga400
