#pragma once
#include <array>
#include <cstdint>

namespace vga400 {

// DAC: 256 entries of 6-bit red, green, blue. 3C8h sets the write index,
// 3C7h the read index, 3C9h moves one component; after the third the index
// steps on, wrapping from 255 to 0.
struct Dac {
    std::array<std::uint8_t, 768> entries{};
    std::uint8_t pel_mask = 0xFF;
    std::uint8_t write_index = 0;
    std::uint8_t read_index = 0;
    std::uint8_t component = 0;  // 0 red, 1 green, 2 blue
    bool reading = false;        // last index set was the read index
    std::array<std::uint8_t, 3> pending{};

    void set_write_index(std::uint8_t value) {
        write_index = value;
        component = 0;
        reading = false;
    }

    void set_read_index(std::uint8_t value) {
        read_index = value;
        component = 0;
        reading = true;
    }

    void write_data(std::uint8_t value) {
        pending[component] = value & 0x3F;
        if (++component < 3) return;
        component = 0;
        for (int c = 0; c < 3; ++c) entries[write_index * 3 + c] = pending[c];
        ++write_index;
    }

    std::uint8_t read_data() {
        std::uint8_t value = entries[read_index * 3 + component];
        if (++component == 3) {
            component = 0;
            ++read_index;
        }
        return value;
    }

    std::uint8_t state() const { return reading ? 0x03 : 0x00; }
};

}  // namespace vga400
