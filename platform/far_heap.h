#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace vga400 {

// The far heap: blocks of host memory, zero-filled, with a total size
// that the blocks in use may not exceed.
class FarHeap {
public:
    explicit FarHeap(std::uint64_t limit) : limit_(limit) {}
    ~FarHeap();
    FarHeap(const FarHeap&) = delete;
    FarHeap& operator=(const FarHeap&) = delete;

    void* allocate(std::uint64_t bytes);  // null for 0 bytes or past the limit
    void release(void* block);            // null and unknown pointers are ignored
    std::uint64_t in_use() const { return in_use_; }

private:
    std::uint64_t limit_;
    std::uint64_t in_use_ = 0;
    std::unordered_map<void*, std::uint64_t> blocks_;
};

}  // namespace vga400
