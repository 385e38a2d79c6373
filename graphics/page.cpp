// Which part of video memory is shown, and when a change of it takes effect.
#include "graphics/graphics.h"
#include "vga/vga_ports.h"

using namespace vga_port;
using namespace vga_reg;

std::int8_t PAGE_MODE = 0;

namespace {

constexpr std::uint8_t kRetrace = 0x08;

// The low byte keeps its value, so a page starts at its top-left corner only while that byte is 0.
void show_page_high_byte(std::uint8_t high) {
    port_out8(kCrtcIndex, kStartAddressHigh);
    port_out8(kCrtcData, high);
}

}  // namespace

void view_page(std::int8_t mode) {
    if (static_cast<std::uint8_t>(mode) == 1) {
        // 0x7D00 is 32000, or 80 x 400: the offset of page 1.
        show_page_high_byte(0x7D);
        PAGE_MODE = 1;
    } else {
        show_page_high_byte(0x00);
        PAGE_MODE = 0;
    }
}

void view_page_auto_change() { view_page(PAGE_MODE == 0 ? 1 : 0); }

// Gives the segment of the page not shown, for drawing out of sight.
std::uint16_t memory_page_select() { return PAGE_MODE == 1 ? kVideoSegment : kPage1Segment; }

// Lets a retrace already under way end first, so the return comes at the start of a new one.
void V_Sync() {
    while (port_in8(kInputStatus1) & kRetrace) {
    }
    while (!(port_in8(kInputStatus1) & kRetrace)) {
    }
}

void start_addr(std::uint16_t i) {
    auto shigh = static_cast<std::uint8_t>(i >> 8);
    auto slow = static_cast<std::uint8_t>(i & 0xFF);
    // Unlike V_Sync, goes straight on when called during a retrace.
    while (!(port_in8(kInputStatus1) & kRetrace)) {
    }
    port_out8(kCrtcIndex, kStartAddressHigh);
    port_out8(kCrtcData, shigh);
    port_out8(kCrtcIndex, kStartAddressLow);
    port_out8(kCrtcData, slow);
}

void pelpan(std::uint16_t x) {
    // Panning counts half pixels here: x = 5 gives address 1 and panning 2.
    auto xoffset = static_cast<std::uint16_t>((x & 3) << 1);
    auto offset = static_cast<std::uint16_t>(x >> 2);
    start_addr(offset);
    // The new address takes effect at the next retrace, so panning waits for it and both change
    // together.
    V_Sync();
    port_in8(kInputStatus1);      // attribute flip-flop to index
    port_out8(kAttribute, 0x33);  // horizontal pel panning, screen kept on
    port_out8(kAttribute, static_cast<std::uint8_t>(xoffset));
}
