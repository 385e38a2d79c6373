/*
 * Keeps the CRT controller's 25 registers as raw bytes and decodes them on demand, so no derived
 * value can go stale. A caller selects an index and then writes or reads the data; the result of
 * write tells it whether the timing has to be worked out again. Vertical counts are put together
 * from a low byte and two bits of the shared overflow register.
 */
#pragma once
#include <array>
#include <cstdint>

namespace vga400 {

// CRT controller, ports 3D4h/3D5h (3B4h/3B5h with mono addressing).
// Registers by their VGA index; the accessors below decode the fields that
// timing and scanout use.
class Crtc {
public:
    enum Index : std::uint8_t {
        kHorizontalTotal = 0x00,
        kHorizontalDisplayEnd = 0x01,
        kStartHorizontalBlanking = 0x02,
        kEndHorizontalBlanking = 0x03,
        kStartHorizontalRetrace = 0x04,
        kEndHorizontalRetrace = 0x05,
        kVerticalTotal = 0x06,
        kOverflow = 0x07,
        kPresetRowScan = 0x08,
        kMaximumScanLine = 0x09,
        kCursorStart = 0x0A,
        kCursorEnd = 0x0B,
        kStartAddressHigh = 0x0C,
        kStartAddressLow = 0x0D,
        kCursorLocationHigh = 0x0E,
        kCursorLocationLow = 0x0F,
        kVerticalRetraceStart = 0x10,
        kVerticalRetraceEnd = 0x11,
        kVerticalDisplayEnd = 0x12,
        kOffset = 0x13,
        kUnderlineLocation = 0x14,
        kStartVerticalBlanking = 0x15,
        kEndVerticalBlanking = 0x16,
        kModeControl = 0x17,
        kLineCompare = 0x18,
        // One past the last index, 18h; it sizes the register array and bounds read and write.
        kRegisterCount
    };

    std::uint8_t index() const { return index_; }
    std::uint8_t reg(Index i) const { return regs_[i]; }

    void select(std::uint8_t index) { index_ = index; }
    std::uint8_t read() const { return index_ < kRegisterCount ? regs_[index_] : 0xFF; }

    // Returns true when the write changed a register that sets the timing.
    bool write(std::uint8_t value) {
        if (index_ >= kRegisterCount) return false;
        // Bit 7 of the retrace end register locks indexes 00h to 07h. That register is index 11h,
        // outside the locked range, so the lock can be lifted again.
        bool protect = regs_[kVerticalRetraceEnd] & 0x80;
        if (protect && index_ <= kOverflow) {
            if (index_ != kOverflow) return false;
            // With 1Fh stored, a locked write of EFh leaves 0Fh: bit 4 comes from the new value,
            // the others stay.
            value = static_cast<std::uint8_t>((regs_[kOverflow] & ~0x10) | (value & 0x10));  // only line compare bit 8
        }
        // Start address and offset writes report false, since they change what is shown but not
        // the timing.
        bool timing = index_ <= kOverflow || (index_ >= kVerticalRetraceStart && index_ <= kVerticalDisplayEnd);
        bool changed = regs_[index_] != value;
        regs_[index_] = value;
        return timing && changed;
    }

    unsigned horizontal_total() const { return regs_[kHorizontalTotal] + 5u; }             // character clocks a line
    unsigned horizontal_display_end() const { return regs_[kHorizontalDisplayEnd] + 1u; }  // characters shown
    // With BFh in the register and 1Fh in overflow, bit 0 adds 100h and bit 5 nothing: 1BFh is
    // 447, plus 2 makes 449 lines.
    unsigned vertical_total() const { return with_overflow(kVerticalTotal, 0, 5) + 2u; }
    unsigned vertical_display_end() const { return with_overflow(kVerticalDisplayEnd, 1, 6) + 1u; }
    unsigned vertical_retrace_start() const { return with_overflow(kVerticalRetraceStart, 2, 7); }
    unsigned vertical_retrace_end_low4() const { return regs_[kVerticalRetraceEnd] & 0x0F; }

    unsigned start_address() const { return (regs_[kStartAddressHigh] << 8) | regs_[kStartAddressLow]; }
    unsigned offset() const { return regs_[kOffset]; }
    unsigned maximum_scan_line() const { return regs_[kMaximumScanLine] & 0x1F; }
    // Doubles the row repeat on top of maximum_scan_line, which counts from 0.
    bool double_scan() const { return regs_[kMaximumScanLine] & 0x80; }
    bool doubleword_mode() const { return regs_[kUnderlineLocation] & 0x40; }
    bool byte_mode() const { return regs_[kModeControl] & 0x40; }

    bool operator==(const Crtc&) const = default;

private:
    // A vertical count: the register, bit 8 and bit 9 from the overflow register.
    unsigned with_overflow(Index low, unsigned bit8, unsigned bit9) const {
        unsigned overflow = regs_[kOverflow];
        return regs_[low] | (((overflow >> bit8) & 1u) << 8) | (((overflow >> bit9) & 1u) << 9);
    }

    std::uint8_t index_ = 0;
    std::array<std::uint8_t, kRegisterCount> regs_{};
};

}  // namespace vga400
