#pragma once
#include <array>
#include <cstdint>

namespace vga400 {

// CRT controller, ports 3D4h/3D5h (3B4h/3B5h with mono addressing).
// Registers 00h-18h by their VGA index; the named accessors below decode
// the fields that timing and scanout use.
struct Crtc {
    std::uint8_t index = 0;
    std::array<std::uint8_t, 0x19> regs{};

    static constexpr std::uint8_t kMaximumScanLine = 0x09;
    static constexpr std::uint8_t kStartAddressHigh = 0x0C;
    static constexpr std::uint8_t kStartAddressLow = 0x0D;
    static constexpr std::uint8_t kVerticalRetraceEnd = 0x11;
    static constexpr std::uint8_t kOffset = 0x13;
    static constexpr std::uint8_t kUnderlineLocation = 0x14;
    static constexpr std::uint8_t kModeControl = 0x17;

    std::uint8_t read() const { return index < regs.size() ? regs[index] : 0xFF; }

    // Returns true when the write changed a register that sets the timing.
    bool write(std::uint8_t value) {
        if (index >= regs.size()) return false;
        bool protect = regs[kVerticalRetraceEnd] & 0x80;
        if (protect && index <= 0x07) {
            if (index != 0x07) return false;
            value = static_cast<std::uint8_t>((regs[0x07] & ~0x10) | (value & 0x10));  // only line compare bit 8
        }
        bool timing = index <= 0x07 || (index >= 0x10 && index <= 0x12);
        bool changed = regs[index] != value;
        regs[index] = value;
        return timing && changed;
    }

    unsigned overflow_bit(unsigned bit, unsigned shift) const { return ((regs[0x07] >> bit) & 1u) << shift; }

    unsigned horizontal_total() const { return regs[0x00] + 5u; }        // character clocks a line
    unsigned horizontal_display_end() const { return regs[0x01] + 1u; }  // characters shown
    unsigned vertical_total() const { return (regs[0x06] | overflow_bit(0, 8) | overflow_bit(5, 9)) + 2u; }
    unsigned vertical_display_end() const { return (regs[0x12] | overflow_bit(1, 8) | overflow_bit(6, 9)) + 1u; }
    unsigned vertical_retrace_start() const { return regs[0x10] | overflow_bit(2, 8) | overflow_bit(7, 9); }
    unsigned vertical_retrace_end_low4() const { return regs[kVerticalRetraceEnd] & 0x0F; }

    unsigned start_address() const { return (regs[kStartAddressHigh] << 8) | regs[kStartAddressLow]; }
    unsigned offset() const { return regs[kOffset]; }
    unsigned maximum_scan_line() const { return regs[kMaximumScanLine] & 0x1F; }
    bool double_scan() const { return regs[kMaximumScanLine] & 0x80; }
    bool doubleword_mode() const { return regs[kUnderlineLocation] & 0x40; }
    bool byte_mode() const { return regs[kModeControl] & 0x40; }
};

}  // namespace vga400
