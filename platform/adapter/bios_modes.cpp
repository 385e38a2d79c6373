#include "platform/adapter/bios_modes.h"

namespace vga400 {
namespace {

struct ModeTable {
    std::uint8_t misc_output;
    std::array<std::uint8_t, 5> sequencer;
    std::array<std::uint8_t, Crtc::kRegisterCount> crtc;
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

// The 64 colours of the text modes' attribute palette: rgbRGB bits; the
// rest of the DAC black.
std::array<std::uint8_t, 768> make_text_palette() {
    std::array<std::uint8_t, 768> pal{};
    for (int i = 0; i < 64; ++i) {
        auto level = [i](int high, int low) { return ((i >> high) & 1) * 42 + ((i >> low) & 1) * 21; };
        pal[i * 3 + 0] = static_cast<std::uint8_t>(level(2, 5));
        pal[i * 3 + 1] = static_cast<std::uint8_t>(level(1, 4));
        pal[i * 3 + 2] = static_cast<std::uint8_t>(level(0, 3));
    }
    return pal;
}

void write_indexed(VgaAdapter& vga, std::uint16_t port, std::uint8_t index, std::uint8_t value) {
    vga.out(port, index);
    vga.out(static_cast<std::uint16_t>(port + 1), value);
}

// Stores a byte in the planes of plane_mask over [first, end) with planar
// addressing: the whole of memory through a 128 KB window at A0000h.
void fill_planes(VgaAdapter& vga, std::uint8_t plane_mask, std::uint8_t value, std::uint32_t first, std::uint32_t end) {
    write_indexed(vga, 0x3C4, 0x02, plane_mask);
    for (std::uint32_t a = first; a < end; ++a) vga.store(0xA0000 + a, value);
}

// Clears memory the way the mode leaves it: all zero in mode 13h; for text,
// spaces in plane 0 and grey on black in plane 1 over the first 32 K.
void clear_memory(VgaAdapter& vga, std::uint8_t mode) {
    write_indexed(vga, 0x3C4, 0x04, 0x06);                                               // planar
    for (std::uint8_t i : {0x01, 0x03, 0x05, 0x06}) write_indexed(vga, 0x3CE, i, 0x00);  // plain writes, A0000h
    write_indexed(vga, 0x3CE, 0x08, 0xFF);
    fill_planes(vga, 0x0F, 0x00, 0, VgaAdapter::kPlaneSize);
    if (mode == 0x03) {
        fill_planes(vga, 0x01, 0x20, 0, 0x8000);
        fill_planes(vga, 0x02, 0x07, 0, 0x8000);
    }
    vga.load(0xA0000 + VgaAdapter::kPlaneSize - 1);  // latches from a cleared address: zero
}

// The registers as the BIOS programs them, through the ports.
void load_registers(VgaAdapter& vga, const ModeTable& t, Picoseconds now) {
    vga.out(0x3C2, t.misc_output);
    for (std::uint8_t i = 0; i < t.sequencer.size(); ++i) write_indexed(vga, 0x3C4, i, t.sequencer[i]);
    std::uint16_t crtc = (t.misc_output & 0x01) ? 0x3D4 : 0x3B4;
    write_indexed(vga, crtc, Crtc::kVerticalRetraceEnd, t.crtc[Crtc::kVerticalRetraceEnd] & 0x7F);  // unprotect
    for (std::uint8_t i = 0; i < t.crtc.size(); ++i) write_indexed(vga, crtc, i, t.crtc[i]);
    for (std::uint8_t i = 0; i < t.graphics.size(); ++i) write_indexed(vga, 0x3CE, i, t.graphics[i]);
    vga.in(vga.input_status_port(), now);  // the attribute flip-flop to index
    for (std::uint8_t i = 0; i < t.attribute.size(); ++i) {
        vga.out(0x3C0, i);
        vga.out(0x3C0, t.attribute[i]);
    }
    vga.out(0x3C0, 0x20);  // screen on
    vga.in(vga.input_status_port(), now);
    vga.out(0x3C4, 0);
    vga.out(0x3CE, 0);
    vga.out(crtc, 0);
}

}  // namespace

const std::array<std::uint8_t, 768>& default_palette_256() {
    static const std::array<std::uint8_t, 768> palette = make_default_palette_256();
    return palette;
}

void bios_load_mode(VgaAdapter& vga, std::uint8_t mode, Picoseconds now) {
    static const std::array<std::uint8_t, 768> text_palette = make_text_palette();
    const ModeTable* table = nullptr;
    const std::array<std::uint8_t, 768>* palette = nullptr;
    switch (mode & 0x7F) {
        case 0x13:
            table = &kMode13;
            palette = &default_palette_256();
            break;
        case 0x03:
            table = &kMode03;
            palette = &text_palette;
            break;
        default: return;
    }
    if (!(mode & 0x80)) clear_memory(vga, mode & 0x7F);
    load_registers(vga, *table, now);
    vga.out(0x3C6, 0xFF);
    bios_set_dac_block(vga, 0, 256, palette->data());
}

void bios_set_dac_block(VgaAdapter& vga, std::uint8_t first, std::uint16_t count, const std::uint8_t* table) {
    vga.out(0x3C8, first);
    for (std::uint32_t i = 0; i < 3u * count; ++i) vga.out(0x3C9, table[i]);
}

}  // namespace vga400
