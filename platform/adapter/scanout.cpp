#include "platform/adapter/scanout.h"

namespace vga400 {
namespace {

// The plane address that the CRTC puts out for a memory address count.
std::uint32_t crtc_address(const Crtc& crtc, std::uint32_t count) {
    if (crtc.doubleword_mode()) return (count << 2) & 0xFFFF;
    if (!crtc.byte_mode()) return (count << 1) & 0xFFFF;
    return count & 0xFFFF;
}

void scan_out_blank(const VgaAdapter& vga, Frame& frame) {
    frame.width = 720;
    frame.height = 400;
    frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height,
                        vga.attribute.palette[0] & vga.dac.pel_mask);
}

void scan_out_256(const VgaAdapter& vga, Frame& frame) {
    const Crtc& crtc = vga.crtc;
    const AttributeController& attr = vga.attribute;
    unsigned row_repeat = (crtc.maximum_scan_line() + 1) * (crtc.double_scan() ? 2 : 1);
    frame.width = static_cast<int>(crtc.horizontal_display_end() * 4);
    frame.height = static_cast<int>(crtc.vertical_display_end() / row_repeat);
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);

    bool identity = vga.dac.pel_mask == 0xFF && attr.screen_enabled();
    for (unsigned i = 0; identity && i < 16; ++i) identity = attr.palette[i] == i;

    unsigned panning = (attr.horizontal_pel_panning >> 1) & 3;
    std::uint32_t row_count = crtc.start_address();
    std::uint8_t* out = frame.pixels.data();
    for (int y = 0; y < frame.height; ++y, row_count += crtc.offset() * 2) {
        for (int x = 0; x < frame.width; ++x) {
            unsigned position = static_cast<unsigned>(x) + panning;
            std::uint8_t pixel = vga.plane_byte(position & 3, crtc_address(crtc, row_count + (position >> 2)));
            if (!identity) {
                pixel = attr.screen_enabled() ? attr.colour256_of(pixel) : attr.overscan;
                pixel &= vga.dac.pel_mask;
            }
            *out++ = pixel;
        }
    }
}

}  // namespace

void scan_out(const VgaAdapter& vga, Frame& frame) {
    frame.palette = vga.dac.entries;
    if (vga.attribute.graphics_mode() && vga.attribute.colour256())
        scan_out_256(vga, frame);
    else
        scan_out_blank(vga, frame);
}

}  // namespace vga400
