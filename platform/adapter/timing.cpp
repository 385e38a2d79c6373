/*
 * Turns register contents into line and frame durations in picoseconds, and finds the beam's state
 * at a given time from them. Positions are taken modulo the frame length, counted from the moment
 * of the last restart, so no per-line stepping is needed.
 */
#include "platform/adapter/timing.h"

namespace vga400 {

RasterTiming raster_timing(const Crtc& crtc, const Sequencer& sequencer, std::uint8_t misc_output) {
    constexpr std::int64_t kDotClocks[4] = {25'175'000, 28'322'000, 25'175'000, 25'175'000};
    std::int64_t dot_clock = kDotClocks[(misc_output >> 2) & 3];
    std::int64_t dots_per_char = sequencer.dots_per_character();
    // At half the dot clock each dot lasts two clock ticks, so the count is doubled instead of the
    // frequency halved.
    if (sequencer.dot_clock_halved()) dots_per_char *= 2;

    RasterTiming t;
    t.total_chars = crtc.horizontal_total();
    t.display_chars = crtc.horizontal_display_end();
    std::int64_t dots = t.total_chars * dots_per_char;
    // Adding half the divisor rounds to the nearest picosecond: 100 characters of 8 dots at 25.175
    // MHz give 31,777,557 ps.
    t.line = (dots * 1'000'000'000'000 + dot_clock / 2) / dot_clock;
    t.lines_per_frame = crtc.vertical_total();
    t.display_lines = crtc.vertical_display_end();
    t.retrace_start = crtc.vertical_retrace_start();
    // The register holds only the low four bits of the end line, so the search takes the first
    // later match: start 412 with low bits Eh ends at 414, two lines. Bits equal to the start's
    // give 16 lines.
    unsigned end = t.retrace_start + 1;
    while ((end & 0x0F) != crtc.vertical_retrace_end_low4()) ++end;
    t.retrace_lines = end - t.retrace_start;
    return t;
}

void Raster::restart(Picoseconds now) {
    timing_ = next_;
    pending_ = false;
    origin_ = now;
    next_retrace_ = origin_ + timing_.retrace_begin();
}

bool Raster::in_vertical_retrace(Picoseconds now) const {
    Picoseconds position = frame_position(now);
    return position >= timing_.retrace_begin() && position < timing_.retrace_begin() + timing_.retrace_length();
}

bool Raster::in_blanking(Picoseconds now) const {
    Picoseconds position = frame_position(now);
    // Cross-multiplying compares the position in the line with display_chars / total_chars without
    // losing a fraction to division.
    return position / timing_.line >= timing_.display_lines ||
           (position % timing_.line) * timing_.total_chars >= timing_.line * timing_.display_chars;
}

Picoseconds Raster::next_retrace_bit_change(Picoseconds now) const {
    Picoseconds frame_start = now - frame_position(now);
    Picoseconds retrace_begin = frame_start + timing_.retrace_begin();
    if (now < retrace_begin) return retrace_begin;
    Picoseconds retrace_end = retrace_begin + timing_.retrace_length();
    if (now < retrace_end) return retrace_end;
    return retrace_begin + timing_.frame();
}

}  // namespace vga400
