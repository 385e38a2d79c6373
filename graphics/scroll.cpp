// Hardware scrolling between the two pages: vertically by the display start
// address alone, sideways by start address and panning plus latch copies of
// the two byte columns that each step brings into view.
#include "graphics/graphics.h"
#include "vga/vga_ports.h"

namespace {

constexpr std::uint16_t kPage0 = kVideoSegment;
constexpr std::uint16_t kPage1 = kPage1Segment;
constexpr std::uint16_t kPage1Start = 32000;  // page 1's display start address

std::uint16_t sum16(std::uint16_t a, int b) { return static_cast<std::uint16_t>(a + b); }

}  // namespace

// From page 1 up through memory to one row short of page 0. A step that does
// not divide 32000 ends the scroll at the last start address above 0 instead
// of wrapping below 0; a step of 0 scrolls nothing.
void scroll_up(std::uint16_t gan) {
    if (gan == 0) return;
    std::uint16_t ad = kPage1Start;
    for (std::uint16_t i = ad;; i = sum16(i, -gan)) {
        start_addr(i);
        if (i <= gan) break;
    }
}

// From page 0 down through memory to one row short of page 1; a step of 0
// scrolls nothing.
void scroll_down(std::uint16_t gan) {
    if (gan == 0) return;
    std::uint16_t ad = kPage1Start;
    for (std::uint16_t i = 0; i < ad; i = sum16(i, gan)) start_addr(i);
}

// Page 1's picture comes in from the right: each step moves the display
// 8 pixels on and fills the two byte columns now at the right end of every
// shown row with page 1's next two columns.
void scroll_left() {
    std::uint16_t j = 0;
    for (std::uint16_t i = 0; i < 80; i = sum16(i, 2), j = sum16(j, 8)) {
        pelpan(j);
        y_line_copy(i, kPage1, sum16(i, 78), kPage0);
        y_line_copy(sum16(i, 1), kPage1, sum16(i, 79), kPage0);
    }
}

// Page 1's picture comes in from the left: each step moves the display
// 8 pixels back and fills the two byte columns now at the left end of every
// shown row; below start address 80 the row-0 targets fall among the spare
// bytes at the top of the 64 KB window.
void scroll_right() {
    std::uint16_t j = 320;
    for (std::uint16_t i = 80; i != 0; i = sum16(i, -2), j = sum16(j, -8)) {
        pelpan(j);
        y_line_copy(sum16(i, -1), kPage1, sum16(i, -79), kPage0);
        y_line_copy(sum16(i, -2), kPage1, sum16(i, -80), kPage0);
    }
}
