/*
 * Stores the graphics controller's registers and splits the packed ones into fields for the memory
 * access code. A select followed by a write changes a register; bits outside its mask are dropped
 * there, so the accessors and read see only stored bits. Nothing here touches video memory.
 */
#pragma once
#include <cstdint>

namespace vga400 {

// Graphics controller, ports 3CEh (index) and 3CFh (data): the registers of
// the CPU data path, which VgaAdapter::store and load follow.
class GraphicsController {
public:
    struct Registers {
        std::uint8_t set_reset = 0x00;
        std::uint8_t enable_set_reset = 0x00;
        std::uint8_t color_compare = 0x00;
        std::uint8_t data_rotate = 0x00;  // bits 0-2 rotate count, bits 3-4 logical function
        std::uint8_t read_map_select = 0x00;
        std::uint8_t mode = 0x00;           // bits 0-1 write mode, bit 3 read mode, bit 4 odd/even
        std::uint8_t miscellaneous = 0x00;  // bit 1 chain odd/even, bits 2-3 memory map
        std::uint8_t color_dont_care = 0x0F;
        std::uint8_t bit_mask = 0xFF;

        bool operator==(const Registers&) const = default;
    };

    std::uint8_t index() const { return index_; }
    const Registers& regs() const { return regs_; }
    unsigned write_mode() const { return regs_.mode & 0x03; }
    unsigned read_mode() const { return (regs_.mode >> 3) & 0x01; }
    unsigned rotate_count() const { return regs_.data_rotate & 0x07; }
    unsigned logical_function() const { return (regs_.data_rotate >> 3) & 0x03; }
    // A miscellaneous value of 05h gives map 1 and 0Eh gives map 3; 0 is the 128 KB window at
    // A0000h.
    unsigned memory_map() const { return (regs_.miscellaneous >> 2) & 0x03; }

    void select(std::uint8_t index) { index_ = index; }

    std::uint8_t read() const {
        // Only the low four bits select, so index 18h reaches the bit mask, though index() still
        // returns 18h.
        switch (index_ & 0x0F) {
            case 0: return regs_.set_reset;
            case 1: return regs_.enable_set_reset;
            case 2: return regs_.color_compare;
            case 3: return regs_.data_rotate;
            case 4: return regs_.read_map_select;
            case 5: return regs_.mode;
            case 6: return regs_.miscellaneous;
            case 7: return regs_.color_dont_care;
            case 8: return regs_.bit_mask;
            default: return 0xFF;
        }
    }

    void write(std::uint8_t value) {
        switch (index_ & 0x0F) {
            case 0: regs_.set_reset = value & 0x0F; break;
            case 1: regs_.enable_set_reset = value & 0x0F; break;
            case 2: regs_.color_compare = value & 0x0F; break;
            // Five bits hold both fields: 18h means logical function 3 with no rotation.
            case 3: regs_.data_rotate = value & 0x1F; break;
            case 4: regs_.read_map_select = value & 0x03; break;
            // The mask 7Bh drops bits 2 and 7, so a value of FFh reads back as 7Bh.
            case 5: regs_.mode = value & 0x7B; break;
            case 6: regs_.miscellaneous = value & 0x0F; break;
            case 7: regs_.color_dont_care = value & 0x0F; break;
            case 8: regs_.bit_mask = value; break;
            default: break;
        }
    }

    // The index counts too: equal registers with different selected indexes compare unequal.
    bool operator==(const GraphicsController&) const = default;

private:
    std::uint8_t index_ = 0;
    Registers regs_;
};

}  // namespace vga400
