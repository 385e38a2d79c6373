// The linear mode 13h and far buffers of its layout: rows of 320 bytes, one
// byte a pixel. Screen bytes are byte stores and loads at segment:offset;
// far buffers are host memory.
#include <cstdint>

#include "platform/runtime.h"
#include "vga/vga.h"
#include "vga/vga_ports.h"

namespace {

constexpr std::uint32_t kRowBytes = 320;

std::uint16_t row_offset(std::uint32_t x, std::uint32_t y) { return static_cast<std::uint16_t>(kRowBytes * y + x); }

// A far buffer as the routines address it: positions are 16-bit offsets
// from the pointer, so they wrap as a far pointer's offset does. A pointer
// into a far-heap block reaches only the rest of that block; any other
// buffer (a static or a stack array, a table) reaches all 64 KB of
// positions, and the caller keeps the copy inside it, as for any copy
// through a pointer. A null pointer reaches nothing.
template <typename Byte>
class FarBuffer {
public:
    explicit FarBuffer(Byte* pointer) : base_(pointer) {
        FarBlockSpan span = far_block_span(pointer);
        if (span.start)
            reach_ = span.size - static_cast<std::uint64_t>(pointer - span.start);
        else if (pointer)
            reach_ = kPositions;
    }
    bool holds(std::uint16_t position) const { return position < reach_; }
    Byte& operator[](std::uint16_t position) const { return base_[position]; }

private:
    static constexpr std::uint64_t kPositions = 0x10000;
    Byte* base_;
    std::uint64_t reach_ = 0;
};

// Visits the bytes of a block transfer in order: for each of the h rows,
// top first, w ascending bytes; the compact side advances by w, the
// 320-byte-row side by 320 from 320 x y1 + x1. Sizes and positions are
// 16-bit. Inverted corners make no block.
template <typename Move>
void each_block_byte(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, Move move) {
    if (x1 > x2 || y1 > y2) return;
    auto w = static_cast<std::uint16_t>(x2 - x1 + 1);
    auto h = static_cast<std::uint16_t>(y2 - y1 + 1);
    std::uint16_t compact = 0;
    std::uint16_t rows = row_offset(x1, y1);
    for (std::uint16_t r = 0; r < h; ++r) {
        for (std::uint16_t c = 0; c < w; ++c)
            move(static_cast<std::uint16_t>(compact + c), static_cast<std::uint16_t>(rows + c));
        compact = static_cast<std::uint16_t>(compact + w);
        rows = static_cast<std::uint16_t>(rows + kRowBytes);
    }
}

}  // namespace

void vga_pset(std::uint16_t x, std::uint16_t y, std::uint16_t color) {
    mem_store8(kVideoSegment, row_offset(x, y), static_cast<std::uint8_t>(color));
}

std::uint16_t vga_get(std::uint16_t x, std::uint16_t y) { return mem_load8(kVideoSegment, row_offset(x, y)); }

// The box fills plot the first pixel before any comparison. Their counters
// are wider than 16 bits so that a corner at 65535 still ends the loop.
void linex(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint16_t color) {
    std::uint32_t y = y1;
    do {
        std::uint32_t x = x1;
        do vga_pset(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), color);
        while (++x <= x2);
    } while (++y <= y2);
}

void liney(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint16_t color) {
    std::uint32_t x = x1;
    do {
        std::uint32_t y = y1;
        do vga_pset(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), color);
        while (++y <= y2);
    } while (++x <= x2);
}

void put_image(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, const std::uint8_t* source,
               std::uint16_t target_seg) {
    FarBuffer block(source);
    each_block_byte(x1, y1, x2, y2, [&](std::uint16_t from, std::uint16_t to) {
        if (block.holds(from)) mem_store8(target_seg, to, block[from]);
    });
}

void get_image(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint8_t* target,
               std::uint16_t source_seg) {
    FarBuffer block(target);
    each_block_byte(x1, y1, x2, y2, [&](std::uint16_t to, std::uint16_t from) {
        if (block.holds(to)) block[to] = mem_load8(source_seg, from);
    });
}

void block_copy_far(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, const std::uint8_t* source,
                    std::uint8_t* target) {
    FarBuffer from_block(source);
    FarBuffer to_block(target);
    each_block_byte(x1, y1, x2, y2, [&](std::uint16_t from, std::uint16_t to) {
        if (from_block.holds(from) && to_block.holds(to)) to_block[to] = from_block[from];
    });
}

// One word after another, each read whole before it is written, so a
// target one word after its source repeats the source's first word.
void copy_so_ta_far(const std::uint8_t* source, std::uint8_t* target, std::uint16_t count) {
    FarBuffer from_block(source);
    FarBuffer to_block(target);
    for (std::uint32_t word = 0; word < count; ++word) {
        const std::uint16_t at[2] = {static_cast<std::uint16_t>(2 * word), static_cast<std::uint16_t>(2 * word + 1)};
        std::uint8_t bytes[2] = {};
        for (int k = 0; k < 2; ++k)
            if (from_block.holds(at[k])) bytes[k] = from_block[at[k]];
        for (int k = 0; k < 2; ++k)
            if (from_block.holds(at[k]) && to_block.holds(at[k])) to_block[at[k]] = bytes[k];
    }
}
