/*
 * Holds the sequencer registers as the guest program writes them through an index and a data port,
 * and answers what they mean for memory addressing and dot timing. VgaAdapter forwards the port
 * accesses here, then recomputes its data path, and for a clocking mode write also its raster
 * timing, from the accessors.
 */
#pragma once
#include <cstdint>

namespace vga400 {

// Sequencer, ports 3C4h (index) and 3C5h (data).
class Sequencer {
public:
    struct Registers {
        std::uint8_t reset = 0x03;
        std::uint8_t clocking_mode = 0x01;  // bit 0: 8-dot characters, bit 3: dot clock halved
        std::uint8_t map_mask = 0x0F;       // planes that CPU writes reach
        std::uint8_t character_map = 0x00;
        std::uint8_t memory_mode = 0x0E;  // bit 2: odd/even off, bit 3: chain-4

        bool operator==(const Registers&) const = default;
    };
    static constexpr std::uint8_t kClockingMode = 0x01;

    std::uint8_t index() const { return index_; }
    const Registers& regs() const { return regs_; }
    bool chain4() const { return regs_.memory_mode & 0x08; }
    bool odd_even() const { return !(regs_.memory_mode & 0x04); }
    unsigned dots_per_character() const { return (regs_.clocking_mode & 0x01) ? 8 : 9; }
    bool dot_clock_halved() const { return regs_.clocking_mode & 0x08; }

    // The index is kept whole but decoded by its low three bits: after 0Ah, index() returns 0Ah
    // while data accesses reach register 2.
    void select(std::uint8_t index) { index_ = index; }

    std::uint8_t read() const {
        switch (index_ & 0x07) {
            case 0: return regs_.reset;
            case 1: return regs_.clocking_mode;
            case 2: return regs_.map_mask;
            case 3: return regs_.character_map;
            case 4: return regs_.memory_mode;
            default: return 0xFF;
        }
    }

    // Bits outside each mask are dropped, so FFh written to the map mask reads back as 0Fh. That
    // keeps map_mask a valid index into VgaAdapter's 16-entry plane mask table.
    void write(std::uint8_t value) {
        switch (index_ & 0x07) {
            case 0: regs_.reset = value & 0x03; break;
            case 1: regs_.clocking_mode = value & 0x3D; break;
            case 2: regs_.map_mask = value & 0x0F; break;
            case 3: regs_.character_map = value & 0x3F; break;
            case 4: regs_.memory_mode = value & 0x0E; break;
            default: break;
        }
    }

    bool operator==(const Sequencer&) const = default;

private:
    std::uint8_t index_ = 0;
    Registers regs_;
};

}  // namespace vga400
