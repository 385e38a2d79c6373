#pragma once
#include <cstdint>

namespace vga400 {

// Sequencer, ports 3C4h (index) and 3C5h (data).
struct Sequencer {
    std::uint8_t index = 0;
    std::uint8_t reset = 0x03;
    std::uint8_t clocking_mode = 0x01;  // bit 0: 8-dot characters
    std::uint8_t map_mask = 0x0F;       // planes that CPU writes reach
    std::uint8_t character_map = 0x00;
    std::uint8_t memory_mode = 0x0E;  // bit 2: odd/even off, bit 3: chain-4

    bool chain4() const { return memory_mode & 0x08; }
    bool odd_even() const { return !(memory_mode & 0x04); }

    std::uint8_t read() const {
        switch (index & 0x07) {
            case 0: return reset;
            case 1: return clocking_mode;
            case 2: return map_mask;
            case 3: return character_map;
            case 4: return memory_mode;
            default: return 0xFF;
        }
    }

    void write(std::uint8_t value) {
        switch (index & 0x07) {
            case 0: reset = value & 0x03; break;
            case 1: clocking_mode = value & 0x3D; break;
            case 2: map_mask = value & 0x0F; break;
            case 3: character_map = value & 0x3F; break;
            case 4: memory_mode = value & 0x0E; break;
            default: break;
        }
    }
};

}  // namespace vga400
