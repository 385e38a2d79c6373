#include "platform/far_heap.h"

#include <cstdlib>

namespace vga400 {

FarHeap::~FarHeap() {
    for (auto& [block, size] : blocks_) std::free(block);
}

void* FarHeap::allocate(std::uint64_t bytes) {
    if (bytes == 0 || bytes > limit_ - in_use_) return nullptr;
    void* block = std::calloc(static_cast<std::size_t>(bytes), 1);
    if (!block) return nullptr;
    blocks_.emplace(block, bytes);
    in_use_ += bytes;
    return block;
}

void FarHeap::release(void* block) {
    auto it = blocks_.find(block);
    if (it == blocks_.end()) return;
    in_use_ -= it->second;
    std::free(it->first);
    blocks_.erase(it);
}

}  // namespace vga400
