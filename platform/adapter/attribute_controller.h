/*
 * Holds the attribute controller's state as a plain value that changes only through write and
 * reset_flip_flop. Writes alternate between choosing a register and filling it, so a caller unsure
 * of the phase must call reset_flip_flop before an index and data pair. Scanout then takes the
 * mode bits, panning and palette from here to turn pixel values into DAC entries.
 */
#pragma once
#include <array>
#include <cstdint>

namespace vga400 {

// Attribute controller, port 3C0h (3C1h reads data): one port that
// alternates between index and data, the flip-flop reset by a read of
// input status 1.
class AttributeController {
public:
    struct Registers {
        std::array<std::uint8_t, 16> palette{};
        std::uint8_t mode_control = 0x00;  // bit 0: graphics, bit 6: 256-colour
        std::uint8_t overscan = 0x00;
        std::uint8_t color_plane_enable = 0x0F;
        std::uint8_t horizontal_pel_panning = 0x00;
        std::uint8_t color_select = 0x00;

        bool operator==(const Registers&) const = default;
    };

    std::uint8_t index() const { return index_; }
    bool expecting_data() const { return expecting_data_; }
    const Registers& regs() const { return regs_; }
    bool screen_enabled() const { return index_ & 0x20; }  // bit 5, the palette address source
    bool graphics_mode() const { return regs_.mode_control & 0x01; }
    bool colour256() const { return regs_.mode_control & 0x40; }

    void reset_flip_flop() { expecting_data_ = false; }

    std::uint8_t read_data() const {
        unsigned i = index_ & 0x1F;
        if (i < 16) return regs_.palette[i];
        switch (i) {
            case 0x10: return regs_.mode_control;
            case 0x11: return regs_.overscan;
            case 0x12: return regs_.color_plane_enable;
            case 0x13: return regs_.horizontal_pel_panning;
            case 0x14: return regs_.color_select;
            default: return 0xFF;
        }
    }

    void write(std::uint8_t value) {
        if (!expecting_data_) {
            // Bit 5 is kept beside the register number: 20h selects register 0 with the screen on,
            // while 00h to 1Fh switch it off.
            index_ = value & 0x3F;
            expecting_data_ = true;
            return;
        }
        // Toggled before the register is chosen, so that data for an unused index 15h to 1Fh is
        // dropped but still completes the pair.
        expecting_data_ = false;
        unsigned i = index_ & 0x1F;
        if (i < 16) {
            regs_.palette[i] = value & 0x3F;
            return;
        }
        switch (i) {
            case 0x10: regs_.mode_control = value; break;
            case 0x11: regs_.overscan = value; break;
            case 0x12: regs_.color_plane_enable = value & 0x3F; break;
            case 0x13: regs_.horizontal_pel_panning = value & 0x0F; break;
            case 0x14: regs_.color_select = value & 0x0F; break;
            default: break;
        }
    }

    // 256-colour mode: each nibble goes through the palette registers.
    std::uint8_t colour256_of(std::uint8_t pixel) const {
        // Only the low four bits of a palette register count here: with palette[5] = 14h and
        // palette[10] = 0Ah, pixel 5Ah becomes 4Ah.
        return static_cast<std::uint8_t>(((regs_.palette[pixel >> 4] & 0x0F) << 4) |
                                         (regs_.palette[pixel & 0x0F] & 0x0F));
    }

    bool operator==(const AttributeController&) const = default;

private:
    Registers regs_;
    std::uint8_t index_ = 0x20;
    bool expecting_data_ = false;
};

}  // namespace vga400
