// Dots and lines in the planar mode: one port pair and one store a pixel.
#include "vga/vga.h"
#include "vga/vga_ports.h"

using namespace vga_port;

namespace {

// The line's working values, shared with line_put_dot.
std::uint16_t line_x = 10;
std::uint16_t line_y = 10;
std::uint8_t line_color = 120;
std::uint16_t line_vseg = 0xA000;
std::uint16_t line_dx = 0;
std::uint16_t line_dy = 0;
std::uint16_t line_xstep = 1;
std::uint16_t line_ystep = 1;
std::uint16_t line_err = 0;

// Four neighbouring pixels share one address, and x & 3 picks the plane: (5, 2) uses mask 2 and
// offset 161. The map mask stays on that plane afterwards, so later code that writes several
// planes must set it again.
void plot(std::uint16_t x, std::uint16_t y, std::uint8_t color, std::uint16_t vseg) {
    port_out8(kSequencerIndex, vga_reg::kMapMask);
    port_out8(kSequencerData, static_cast<std::uint8_t>(1u << (x & 3)));
    mem_store8(vseg, static_cast<std::uint16_t>(y * 80u + (x >> 2)), color);
}

void line_put_dot() { plot(line_x, line_y, line_color, line_vseg); }

}  // namespace

void put_dot(std::uint16_t x, std::uint16_t y, std::uint16_t color, std::uint16_t vseg) {
    plot(x, y, static_cast<std::uint8_t>(color), vseg);
}

void m_line(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint16_t color,
            std::uint16_t vseg) {
    // Captures by reference, so each call sees the current x1 and y1, which are the walking
    // position; line_x and line_y are only copies for line_put_dot.
    auto put = [&] {
        line_x = x1;
        line_y = y1;
        line_color = static_cast<std::uint8_t>(color);
        line_vseg = vseg;
        line_put_dot();
    };
    line_xstep = 1;
    line_ystep = 1;
    if (x1 > x2) {
        line_dx = static_cast<std::uint16_t>(x1 - x2);
        // Adding 0xFFFF and cutting to 16 bits steps back by one: 7 becomes 6.
        line_xstep = 0xFFFF;
    } else {
        line_dx = static_cast<std::uint16_t>(x2 - x1);
    }
    if (y1 > y2) {
        line_dy = static_cast<std::uint16_t>(y1 - y2);
        line_ystep = 0xFFFF;
    } else {
        line_dy = static_cast<std::uint16_t>(y2 - y1);
    }
    // Draws the single dot of a line whose ends coincide, as neither loop then runs.
    put();
    // The longer axis steps on every pass and the other only when the error overflows, which
    // leaves no gaps. Equal lengths go by y.
    if (line_dx > line_dy) {
        // Starting at half the length centres the steps. From (0, 0) to (4, 2) the error starts at
        // 2 and the loop stores (0, 0), (1, 0), (2, 1) and (3, 1), stopping on reaching (4, 2).
        line_err = line_dx >> 1;
        while (x1 != x2) {
            put();
            x1 = static_cast<std::uint16_t>(x1 + line_xstep);
            line_err = static_cast<std::uint16_t>(line_err + line_dy);
            if (line_err > line_dx) {
                y1 = static_cast<std::uint16_t>(y1 + line_ystep);
                line_err = static_cast<std::uint16_t>(line_err - line_dx);
            }
        }
    } else {
        // The same walk with the axes exchanged; a vertical line has line_dx 0, so its error never
        // passes line_dy and x stays put.
        line_err = line_dy >> 1;
        while (y1 != y2) {
            put();
            y1 = static_cast<std::uint16_t>(y1 + line_ystep);
            line_err = static_cast<std::uint16_t>(line_err + line_dx);
            if (line_err > line_dy) {
                x1 = static_cast<std::uint16_t>(x1 + line_xstep);
                line_err = static_cast<std::uint16_t>(line_err - line_dy);
            }
        }
    }
}
