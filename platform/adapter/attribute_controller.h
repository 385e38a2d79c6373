#pragma once
#include <array>
#include <cstdint>

namespace vga400 {

// Attribute controller, port 3C0h: one port that alternates between index
// and data, the flip-flop reset by a read of input status 1.
struct AttributeController {
    std::array<std::uint8_t, 16> palette{};
    std::uint8_t mode_control = 0x00;  // bit 0: graphics, bit 6: 256-colour
    std::uint8_t overscan = 0x00;
    std::uint8_t color_plane_enable = 0x0F;
    std::uint8_t horizontal_pel_panning = 0x00;
    std::uint8_t color_select = 0x00;

    std::uint8_t index = 0x20;    // bit 5 (palette address source) enables the screen
    bool expecting_data = false;  // the flip-flop

    bool screen_enabled() const { return index & 0x20; }
    bool graphics_mode() const { return mode_control & 0x01; }
    bool colour256() const { return mode_control & 0x40; }

    std::uint8_t read_data() const {
        unsigned i = index & 0x1F;
        if (i < 16) return palette[i];
        switch (i) {
            case 0x10: return mode_control;
            case 0x11: return overscan;
            case 0x12: return color_plane_enable;
            case 0x13: return horizontal_pel_panning;
            case 0x14: return color_select;
            default: return 0xFF;
        }
    }

    void write(std::uint8_t value) {
        if (!expecting_data) {
            index = value & 0x3F;
            expecting_data = true;
            return;
        }
        expecting_data = false;
        unsigned i = index & 0x1F;
        if (i < 16) {
            palette[i] = value & 0x3F;
            return;
        }
        switch (i) {
            case 0x10: mode_control = value; break;
            case 0x11: overscan = value; break;
            case 0x12: color_plane_enable = value & 0x3F; break;
            case 0x13: horizontal_pel_panning = value & 0x0F; break;
            case 0x14: color_select = value & 0x0F; break;
            default: break;
        }
    }

    // 256-colour mode: each nibble goes through the palette registers.
    std::uint8_t colour256_of(std::uint8_t pixel) const {
        return static_cast<std::uint8_t>(((palette[pixel >> 4] & 0x0F) << 4) | (palette[pixel & 0x0F] & 0x0F));
    }
};

}  // namespace vga400
