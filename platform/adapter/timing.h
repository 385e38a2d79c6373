#pragma once
#include <cstdint>

#include "platform/adapter/crtc.h"
#include "platform/adapter/sequencer.h"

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

// misc_output is the miscellaneous output register (bits 2-3: clock select).
RasterTiming raster_timing(const Crtc& crtc, const Sequencer& sequencer, std::uint8_t misc_output);

// The beam over virtual time. A new timing waits until restart(), which
// starts its line 0 at the moment given; until then the old one runs on.
class Raster {
public:
    explicit Raster(const RasterTiming& timing) : timing_(timing), next_(timing) {}

    void retime(const RasterTiming& timing) {
        next_ = timing;
        pending_ = true;
    }
    bool pending() const { return pending_; }
    void restart(Picoseconds now);

    const RasterTiming& timing() const { return timing_; }    // the timing in effect
    const RasterTiming& registered() const { return next_; }  // the timing the registers describe

    Picoseconds next_retrace() const { return next_retrace_; }
    // Steps past the next vertical retrace; returns when it began.
    Picoseconds pass_retrace() {
        Picoseconds when = next_retrace_;
        next_retrace_ += timing_.frame();
        return when;
    }

    bool in_vertical_retrace(Picoseconds now) const;
    bool in_blanking(Picoseconds now) const;
    Picoseconds next_retrace_bit_change(Picoseconds now) const;

private:
    Picoseconds frame_position(Picoseconds now) const { return (now - origin_) % timing_.frame(); }

    RasterTiming timing_;
    RasterTiming next_;
    bool pending_ = false;
    Picoseconds origin_ = 0;  // line 0 of the timing in effect
    Picoseconds next_retrace_ = timing_.retrace_begin();
};

}  // namespace vga400
