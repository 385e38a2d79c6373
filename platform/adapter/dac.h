#pragma once
#include <array>
#include <cstdint>

namespace vga400 {

// DAC: 256 entries of 6-bit red, green, blue. 3C8h sets the write index,
// 3C7h the read index, 3C9h moves one component; after the third the index
// steps on, wrapping from 255 to 0. 3C6h is the pel mask.
class Dac {
public:
    using Entries = std::array<std::uint8_t, 768>;

    const Entries& entries() const { return entries_; }
    std::uint8_t pel_mask() const { return pel_mask_; }
    std::uint8_t write_index() const { return write_index_; }
    std::uint8_t state() const { return reading_ ? 0x03 : 0x00; }  // 3C7h read

    void set_pel_mask(std::uint8_t value) { pel_mask_ = value; }

    void set_write_index(std::uint8_t value) {
        write_index_ = value;
        component_ = 0;
        reading_ = false;
    }

    void set_read_index(std::uint8_t value) {
        read_index_ = value;
        component_ = 0;
        reading_ = true;
    }

    void write_data(std::uint8_t value) {
        pending_[component_] = value & 0x3F;
        if (++component_ < 3) return;
        component_ = 0;
        for (int c = 0; c < 3; ++c) entries_[write_index_ * 3 + c] = pending_[c];
        ++write_index_;
    }

    std::uint8_t read_data() {
        std::uint8_t value = entries_[read_index_ * 3 + component_];
        if (++component_ == 3) {
            component_ = 0;
            ++read_index_;
        }
        return value;
    }

    bool operator==(const Dac&) const = default;

private:
    Entries entries_{};
    std::uint8_t pel_mask_ = 0xFF;
    std::uint8_t write_index_ = 0;
    std::uint8_t read_index_ = 0;
    std::uint8_t component_ = 0;  // 0 red, 1 green, 2 blue
    bool reading_ = false;        // last index set was the read index
    std::array<std::uint8_t, 3> pending_{};
};

}  // namespace vga400
