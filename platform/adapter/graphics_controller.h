#pragma once
#include <cstdint>

namespace vga400 {

// Graphics controller, ports 3CEh (index) and 3CFh (data).
struct GraphicsController {
    std::uint8_t index = 0;
    std::uint8_t set_reset = 0x00;
    std::uint8_t enable_set_reset = 0x00;
    std::uint8_t color_compare = 0x00;
    std::uint8_t data_rotate = 0x00;  // bits 0-2 rotate count, bits 3-4 logical function
    std::uint8_t read_map_select = 0x00;
    std::uint8_t mode = 0x00;           // bits 0-1 write mode, bit 3 read mode, bit 4 odd/even
    std::uint8_t miscellaneous = 0x00;  // bit 1 chain odd/even, bits 2-3 memory map
    std::uint8_t color_dont_care = 0x0F;
    std::uint8_t bit_mask = 0xFF;

    unsigned write_mode() const { return mode & 0x03; }
    unsigned read_mode() const { return (mode >> 3) & 0x01; }
    unsigned rotate_count() const { return data_rotate & 0x07; }
    unsigned logical_function() const { return (data_rotate >> 3) & 0x03; }
    unsigned memory_map() const { return (miscellaneous >> 2) & 0x03; }

    std::uint8_t read() const {
        switch (index & 0x0F) {
            case 0: return set_reset;
            case 1: return enable_set_reset;
            case 2: return color_compare;
            case 3: return data_rotate;
            case 4: return read_map_select;
            case 5: return mode;
            case 6: return miscellaneous;
            case 7: return color_dont_care;
            case 8: return bit_mask;
            default: return 0xFF;
        }
    }

    void write(std::uint8_t value) {
        switch (index & 0x0F) {
            case 0: set_reset = value & 0x0F; break;
            case 1: enable_set_reset = value & 0x0F; break;
            case 2: color_compare = value & 0x0F; break;
            case 3: data_rotate = value & 0x1F; break;
            case 4: read_map_select = value & 0x03; break;
            case 5: mode = value & 0x7B; break;
            case 6: miscellaneous = value & 0x0F; break;
            case 7: color_dont_care = value & 0x0F; break;
            case 8: bit_mask = value; break;
            default: break;
        }
    }
};

}  // namespace vga400
