#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

namespace vga400 {

// The far heap: blocks of host memory, zero-filled, with a total size
// that the blocks in use may not exceed.
class FarHeap {
public:
    // A block in use: its first byte and its size; start is null for none.
    struct Block {
        std::uint8_t* start = nullptr;
        std::uint64_t size = 0;
    };

    explicit FarHeap(std::uint64_t limit) : limit_(limit) {}
    ~FarHeap();
    FarHeap(const FarHeap&) = delete;
    FarHeap& operator=(const FarHeap&) = delete;

    void* allocate(std::uint64_t bytes);  // null for 0 bytes or past the limit
    void release(void* block);            // null and unknown pointers are ignored
    std::uint64_t in_use() const { return in_use_; }

    // The block in use that holds the given byte, if any.
    Block block_containing(const void* address) const;

private:
    std::uint64_t limit_;
    std::uint64_t in_use_ = 0;
    // Ordered by start, for block_containing; std::less<> orders any two
    // pointers, also those into different blocks.
    std::map<std::uint8_t*, std::uint64_t, std::less<>> blocks_;
};

}  // namespace vga400
