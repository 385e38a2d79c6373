// Latch copies: each move reads one byte (loading the four latches) and
// writes that byte at the target (which stores the latches in write mode
// 1), in strictly ascending order.
#include "vga/vga.h"
#include "vga/vga_ports.h"

namespace {

void move(std::uint16_t source, std::uint16_t from, std::uint16_t target, std::uint16_t to) {
    mem_store8(target, to, mem_load8(source, from));
}

}  // namespace

void copy_page(std::uint16_t source, std::uint16_t target) {
    for (std::uint16_t offset = 0; offset < 32000; ++offset) move(source, offset, target, offset);
}

void yline_memory_move(std::uint16_t so_x, std::uint16_t pa_so, std::uint16_t ta_x, std::uint16_t pa_ta) {
    for (unsigned k = 0; k < 400; ++k)
        move(pa_so, static_cast<std::uint16_t>(so_x + 80 * k), pa_ta, static_cast<std::uint16_t>(ta_x + 80 * k));
}

void copy_page1_page2(std::uint16_t p1_x, std::uint16_t p1_y, std::uint16_t source, std::uint16_t p2_x,
                      std::uint16_t p2_y, std::uint16_t target, std::uint16_t w, std::uint16_t h) {
    auto s = static_cast<std::uint16_t>(80 * p1_y + p1_x);
    auto t = static_cast<std::uint16_t>(80 * p2_y + p2_x);
    for (; h != 0; --h, s = static_cast<std::uint16_t>(s + 80), t = static_cast<std::uint16_t>(t + 80))
        for (std::uint16_t j = 0; j < w; ++j)
            move(source, static_cast<std::uint16_t>(s + j), target, static_cast<std::uint16_t>(t + j));
}
