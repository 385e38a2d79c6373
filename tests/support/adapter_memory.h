#pragma once
// Puts chosen values into the adapter's planes the way a program would:
// through the ports and CPU stores, so that the adapter sees every change.
#include <cstdint>

#include "platform/adapter/vga_adapter.h"

namespace vga400::test {

// Sets plane address first + i to cell_of(first + i) (plane k in byte k)
// for i below count, one plane at a time with planar addressing and plain
// write mode 0 through the 128 KB window at A0000h. The registers this
// takes are put back as they were; the latches are not touched.
template <class CellOf>
void write_cells(VgaAdapter& vga, std::uint32_t first, std::uint32_t count, CellOf cell_of) {
    struct Saved {
        std::uint16_t port;
        std::uint8_t index;
        std::uint8_t value;
    };
    Saved saved[] = {{0x3C4, 0x02, 0x0F}, {0x3C4, 0x04, 0x06}, {0x3CE, 0x01, 0x00}, {0x3CE, 0x03, 0x00},
                     {0x3CE, 0x05, 0x00}, {0x3CE, 0x06, 0x00}, {0x3CE, 0x08, 0xFF}};
    std::uint8_t sequencer_index = vga.in(0x3C4, 0);
    std::uint8_t graphics_index = vga.in(0x3CE, 0);
    for (Saved& s : saved) {
        vga.out(s.port, s.index);
        std::uint8_t old = vga.in(s.port + 1, 0);
        vga.out(s.port + 1, s.value);
        s.value = old;
    }
    for (unsigned plane = 0; plane < 4; ++plane) {
        vga.out(0x3C4, 0x02);
        vga.out(0x3C5, static_cast<std::uint8_t>(1u << plane));
        for (std::uint32_t a = first; a < first + count; ++a)
            vga.store(0xA0000 + (a & 0xFFFF), static_cast<std::uint8_t>(cell_of(a) >> (8 * plane)));
    }
    for (const Saved& s : saved) {
        vga.out(s.port, s.index);
        vga.out(s.port + 1, s.value);
    }
    vga.out(0x3C4, sequencer_index);
    vga.out(0x3CE, graphics_index);
}

inline void write_cell(VgaAdapter& vga, std::uint32_t address, std::uint32_t cell) {
    write_cells(vga, address, 1, [cell](std::uint32_t) { return cell; });
}

}  // namespace vga400::test
