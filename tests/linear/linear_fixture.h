#pragma once
// A fresh PC in the linear mode 13h, and far-heap blocks for the block and
// word copies.
#include <cstdint>
#include <vector>

#include "platform/pc.h"
#include "platform/runtime.h"
#include "tests/support/machine_fixture.h"
#include "vga/vga.h"

namespace vga400::test {

// A block from the far heap, freed at the end of its scope.
class FarBlock {
public:
    explicit FarBlock(unsigned long bytes) : bytes_(static_cast<std::uint8_t*>(farmalloc(bytes))), size_(bytes) {}
    ~FarBlock() { farfree(bytes_); }
    FarBlock(const FarBlock&) = delete;
    FarBlock& operator=(const FarBlock&) = delete;

    std::uint8_t* data() { return bytes_; }
    std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
    std::vector<std::uint8_t> contents() const { return {bytes_, bytes_ + size_}; }
    void fill(std::uint8_t (*value)(std::size_t)) {
        for (std::size_t i = 0; i < size_; ++i) bytes_[i] = value(i);
    }

private:
    std::uint8_t* bytes_;
    std::size_t size_;
};

class LinearTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        vga320x200();
        forget_accesses();
    }

    // The offsets of the screen stores in the order they were made.
    std::vector<std::uint16_t> stored_offsets() {
        std::vector<std::uint16_t> offsets;
        for (const Access& a : accesses()) {
            if (a.kind != Access::Kind::st8) continue;
            EXPECT_EQ(a.a, 0xA000u);
            offsets.push_back(static_cast<std::uint16_t>(a.b));
        }
        return offsets;
    }

    std::size_t count_of(Access::Kind kind) {
        std::size_t n = 0;
        for (const Access& a : accesses()) n += a.kind == kind;
        return n;
    }

    // Writes every screen byte (offsets 0..63999) straight to memory.
    void paint_screen(std::uint8_t (*value)(std::size_t)) {
        for (std::uint32_t offset = 0; offset < 64000; ++offset)
            mem_store8(0xA000, static_cast<std::uint16_t>(offset), value(offset));
        forget_accesses();
    }
};

// Patterns that differ from byte to byte and from row to row.
inline std::uint8_t screen_pattern(std::size_t i) {
    return static_cast<std::uint8_t>((i % 320) * 3 + (i / 320) * 7 + 1);
}
inline std::uint8_t block_pattern(std::size_t i) { return static_cast<std::uint8_t>(200 + i * 5); }

}  // namespace vga400::test
