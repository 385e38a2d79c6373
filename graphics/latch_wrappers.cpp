// The driver's latch copies, wrapped in the state they need.
#include "graphics/graphics.h"

// Each wrapper selects write mode 1 and all planes before a driver copy, so that bytes pass
// through the latches four pixels at a time. It ends in write mode 0, whatever mode the caller
// had, and leaves all planes enabled.
void page_source_target_move(std::uint16_t source, std::uint16_t target) {
    set_write_mode(1);
    set_plane_enable();
    copy_page(source, target);
    set_write_mode(0);
}

void y_line_copy(std::uint16_t so_x, std::uint16_t pa_so, std::uint16_t ta_x, std::uint16_t pa_ta) {
    set_write_mode(1);
    set_plane_enable();
    yline_memory_move(so_x, pa_so, ta_x, pa_ta);
    set_write_mode(0);
}

// Columns and w count bytes: w = 20 moves 80 pixels.
void copy_so_ta(std::int16_t p1_x, std::int16_t p1_y, std::uint16_t source, std::int16_t p2_x, std::int16_t p2_y,
                std::uint16_t target, std::int16_t w, std::int16_t h) {
    set_write_mode(1);
    set_plane_enable();
    copy_page1_page2(static_cast<std::uint16_t>(p1_x), static_cast<std::uint16_t>(p1_y), source,
                     static_cast<std::uint16_t>(p2_x), static_cast<std::uint16_t>(p2_y), target,
                     static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h));
    set_write_mode(0);
}
