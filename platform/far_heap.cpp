/*
 * Hands out zero-filled host blocks under a total limit and records each in an ordered map, which
 * serves release, lookup by inner address and the final freeing.
 */
#include "platform/far_heap.h"

#include <cstdlib>
#include <functional>
#include <iterator>

namespace vga400 {

FarHeap::~FarHeap() {
    for (auto& [block, size] : blocks_) std::free(block);
}

void* FarHeap::allocate(std::uint64_t bytes) {
    // in_use_ never exceeds limit_, so the subtraction cannot wrap, whereas adding bytes to
    // in_use_ could.
    if (bytes == 0 || bytes > limit_ - in_use_) return nullptr;
    void* block = std::calloc(static_cast<std::size_t>(bytes), 1);
    if (!block) return nullptr;
    blocks_.emplace(static_cast<std::uint8_t*>(block), bytes);
    in_use_ += bytes;
    return block;
}

void FarHeap::release(void* block) {
    auto it = blocks_.find(static_cast<std::uint8_t*>(block));
    if (it == blocks_.end()) return;
    in_use_ -= it->second;
    std::free(it->first);
    blocks_.erase(it);
}

FarHeap::Block FarHeap::block_containing(const void* address) const {
    const auto* byte = static_cast<const std::uint8_t*>(address);
    // The candidate is the last block starting at or before the address; one past its end belongs
    // to no block unless another starts there.
    auto after = blocks_.upper_bound(byte);
    if (after == blocks_.begin()) return {};
    auto [start, size] = *std::prev(after);
    if (!std::less<>{}(byte, start + size)) return {};
    return {start, size};
}

}  // namespace vga400
