#include "platform/adapter/scanout.h"

#include <cstring>

namespace vga400 {
namespace {

void scan_out_blank(const VgaAdapter& vga, Frame& frame) {
    frame.width = 720;
    frame.height = 400;
    frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height,
                        vga.attribute().regs().palette[0] & vga.dac().pel_mask());
}

// What the registers say for a whole frame of a 256-colour mode.
struct Picture256 {
    int width;
    int height;
    std::uint32_t start;        // memory address count of the first row
    std::uint32_t row_step;     // ... added for each row
    unsigned address_shift;     // count to plane address: doubleword 2, word 1, byte 0
    unsigned panning;           // pixels
    bool identity;              // pixel values reach the DAC unchanged
    std::uint8_t colours[256];  // else: the attribute palette, blanking and the pel mask
};

Picture256 picture256(const VgaAdapter& vga) {
    const Crtc& crtc = vga.crtc();
    const AttributeController& attr = vga.attribute();
    Picture256 p;
    unsigned row_repeat = (crtc.maximum_scan_line() + 1) * (crtc.double_scan() ? 2 : 1);
    p.width = static_cast<int>(crtc.horizontal_display_end() * 4);
    p.height = static_cast<int>(crtc.vertical_display_end() / row_repeat);
    p.start = crtc.start_address();
    p.row_step = crtc.offset() * 2;
    p.address_shift = crtc.doubleword_mode() ? 2 : crtc.byte_mode() ? 0 : 1;
    p.panning = (attr.regs().horizontal_pel_panning >> 1) & 3;
    p.identity = vga.dac().pel_mask() == 0xFF && attr.screen_enabled();
    for (unsigned i = 0; p.identity && i < 16; ++i) p.identity = attr.regs().palette[i] == i;
    for (unsigned i = 0; i < 256; ++i) {
        std::uint8_t shown =
            attr.screen_enabled() ? attr.colour256_of(static_cast<std::uint8_t>(i)) : attr.regs().overscan;
        p.colours[i] = shown & vga.dac().pel_mask();
    }
    return p;
}

// The plane bytes of `count` addresses from `row_count` on, plane 0 first.
void unpack_row(const VgaAdapter::Planes& planes, const Picture256& p, std::uint32_t row_count, unsigned count,
                std::uint8_t* to) {
    for (unsigned c = 0; c < count; ++c) {
        std::uint32_t cell = planes[((row_count + c) << p.address_shift) & 0xFFFF];
        for (unsigned k = 0; k < 4; ++k) to[4 * c + k] = static_cast<std::uint8_t>(cell >> (8 * k));
    }
}

// One row, from the panning on. Unpanned rows unpack straight into the
// frame (the width is a whole number of addresses); panned ones go through
// `cells`, which holds the few pixels more.
void scan_row(const VgaAdapter& vga, const Picture256& p, std::uint32_t row_count, std::uint8_t* out,
              std::uint8_t* cells) {
    const auto width = static_cast<unsigned>(p.width);
    std::uint8_t* unpacked = p.panning == 0 ? out : cells;
    unpack_row(vga.planes(), p, row_count, (width + p.panning + 3) / 4, unpacked);
    const std::uint8_t* from = unpacked + p.panning;
    if (!p.identity)
        for (unsigned x = 0; x < width; ++x) out[x] = p.colours[from[x]];
    else if (from != out)
        std::memcpy(out, from, width);
}

void scan_out_256(const VgaAdapter& vga, Frame& frame) {
    const Picture256 p = picture256(vga);
    frame.width = p.width;
    frame.height = p.height;
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
    std::vector<std::uint8_t> cells(p.panning == 0 ? 0 : static_cast<std::size_t>(p.width) + 8);
    std::uint32_t row_count = p.start;
    for (int y = 0; y < p.height; ++y, row_count += p.row_step)
        scan_row(vga, p, row_count, frame.pixels.data() + static_cast<std::size_t>(y) * p.width, cells.data());
}

}  // namespace

void scan_out(const VgaAdapter& vga, Frame& frame) {
    frame.palette = vga.dac().entries();
    if (vga.attribute().graphics_mode() && vga.attribute().colour256())
        scan_out_256(vga, frame);
    else
        scan_out_blank(vga, frame);
}

const Frame& ScanoutCache::frame(const VgaAdapter& vga) {
    if (generation_ != vga.generation()) {
        scan_out(vga, frame_);
        generation_ = vga.generation();
    }
    return frame_;
}

}  // namespace vga400
