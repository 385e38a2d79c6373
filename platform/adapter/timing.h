#pragma once
#include <cstdint>

namespace vga400 {

// Virtual time is counted in picoseconds.
using Picoseconds = std::int64_t;
inline constexpr Picoseconds kPicosPerMicrosecond = 1'000'000;
inline constexpr Picoseconds kPicosPerMillisecond = 1'000'000'000;

// The raster timing that the CRTC, sequencer and clock select describe.
struct RasterTiming {
    Picoseconds line = 0;          // one scan line
    unsigned lines_per_frame = 0;  // vertical total
    unsigned display_lines = 0;    // vertical display end + 1
    unsigned retrace_start = 0;    // first line of vertical retrace
    unsigned retrace_lines = 0;    // length of the retrace in lines
    unsigned display_chars = 0;    // characters shown a line
    unsigned total_chars = 0;      // characters a line

    Picoseconds frame() const { return line * lines_per_frame; }
    Picoseconds retrace_begin() const { return line * retrace_start; }
    Picoseconds retrace_length() const { return line * retrace_lines; }
};

}  // namespace vga400
