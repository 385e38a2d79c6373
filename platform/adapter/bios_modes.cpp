#include "platform/adapter/bios_modes.h"

#include <algorithm>

namespace vga400 {
namespace {

struct ModeTable {
    std::uint8_t misc_output;
    std::array<std::uint8_t, 5> sequencer;
    std::array<std::uint8_t, 0x19> crtc;
    std::array<std::uint8_t, 9> graphics;
    std::array<std::uint8_t, 0x15> attribute;
};

constexpr ModeTable kMode13 = {
    0x63,
    {0x03, 0x01, 0x0F, 0x00, 0x0E},
    {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
     0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x41, 0x00, 0x0F, 0x00, 0x00},
};

constexpr ModeTable kMode03 = {
    0x67,
    {0x03, 0x00, 0x03, 0x00, 0x02},
    {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
     0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x0C, 0x00, 0x0F, 0x08, 0x00},
};

std::array<std::uint8_t, 768> make_default_palette_256() {
    std::array<std::uint8_t, 768> pal{};
    auto set = [&pal](int entry, int r, int g, int b) {
        pal[entry * 3 + 0] = static_cast<std::uint8_t>(r);
        pal[entry * 3 + 1] = static_cast<std::uint8_t>(g);
        pal[entry * 3 + 2] = static_cast<std::uint8_t>(b);
    };
    // The 16 CGA colours.
    for (int i = 0; i < 16; ++i) {
        int lo = (i & 8) ? 21 : 0;
        int r = ((i & 4) ? 42 : 0) + lo, g = ((i & 2) ? 42 : 0) + lo, b = ((i & 1) ? 42 : 0) + lo;
        if (i == 6) g = 21;  // brown
        set(i, r, g, b);
    }
    constexpr int kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) set(16 + i, kGreys[i], kGreys[i], kGreys[i]);

    // Nine hue wheels of 24 entries: blue, magenta, red, yellow, green, cyan.
    // clang-format off
    constexpr int kSteps[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    // clang-format on
    int entry = 32;
    for (const auto& a : kSteps) {
        for (int k = 0; k < 4; ++k) set(entry++, a[k], a[0], a[4]);  // red rising
        for (int k = 4; k > 0; --k) set(entry++, a[4], a[0], a[k]);  // blue falling
        for (int k = 0; k < 4; ++k) set(entry++, a[4], a[k], a[0]);  // green rising
        for (int k = 4; k > 0; --k) set(entry++, a[k], a[4], a[0]);  // red falling
        for (int k = 0; k < 4; ++k) set(entry++, a[0], a[4], a[k]);  // blue rising
        for (int k = 4; k > 0; --k) set(entry++, a[0], a[k], a[4]);  // green falling
    }
    return pal;  // 248..255 stay black
}

// The 64 colours of the text modes' attribute palette: rgbRGB bits.
void load_text_palette(Dac& dac) {
    dac.entries.fill(0);
    for (int i = 0; i < 64; ++i) {
        auto level = [i](int high, int low) { return ((i >> high) & 1) * 42 + ((i >> low) & 1) * 21; };
        dac.entries[i * 3 + 0] = static_cast<std::uint8_t>(level(2, 5));
        dac.entries[i * 3 + 1] = static_cast<std::uint8_t>(level(1, 4));
        dac.entries[i * 3 + 2] = static_cast<std::uint8_t>(level(0, 3));
    }
}

void load_registers(VgaAdapter& vga, const ModeTable& t) {
    vga.misc_output = t.misc_output;
    for (std::uint8_t i = 0; i < t.sequencer.size(); ++i) {
        vga.sequencer.index = i;
        vga.sequencer.write(t.sequencer[i]);
    }
    vga.crtc.regs = t.crtc;
    for (std::uint8_t i = 0; i < t.graphics.size(); ++i) {
        vga.graphics.index = i;
        vga.graphics.write(t.graphics[i]);
    }
    for (std::uint8_t i = 0; i < t.attribute.size(); ++i) {
        vga.attribute.expecting_data = false;
        vga.attribute.write(i);
        vga.attribute.write(t.attribute[i]);
    }
    vga.attribute.expecting_data = false;
    vga.attribute.index = 0x20;  // screen on
    vga.sequencer.index = 0;
    vga.graphics.index = 0;
    vga.crtc.index = 0;
    vga.dac.pel_mask = 0xFF;
    vga.dac.set_write_index(0);
    vga.latches = 0;
    vga.update_data_path();
    ++vga.timing_generation;
}

}  // namespace

const std::array<std::uint8_t, 768>& default_palette_256() {
    static const std::array<std::uint8_t, 768> palette = make_default_palette_256();
    return palette;
}

bool bios_load_mode(VgaAdapter& vga, std::uint8_t mode) {
    switch (mode & 0x7F) {
        case 0x13:
            load_registers(vga, kMode13);
            vga.dac.entries = default_palette_256();
            if (!(mode & 0x80)) vga.planes.fill(0);
            return true;
        case 0x03:
            load_registers(vga, kMode03);
            load_text_palette(vga.dac);
            if (!(mode & 0x80)) {
                // Blank text: spaces in plane 0, grey on black in plane 1.
                std::fill(vga.planes.begin(), vga.planes.end(), 0u);
                for (std::uint32_t a = 0; a < 0x8000; ++a) vga.planes[a] = 0x0720;
            }
            return true;
        default: return false;
    }
}

}  // namespace vga400
