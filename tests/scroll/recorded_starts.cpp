/*
 * Replays a recording of port accesses to rebuild the start addresses it programmed. One pass
 * tracks the selected CRTC index, the last retrace bit read and a pending high byte; a write of
 * register 0Dh completes an entry from them.
 */
#include "tests/scroll/recorded_starts.h"

#include <optional>

namespace vga400::test {

std::vector<StartWrite> start_writes(const std::vector<Access>& accesses) {
    std::vector<StartWrite> writes;
    std::uint8_t crtc_index = 0xFF;
    bool retrace = false;
    std::optional<std::uint8_t> high;
    for (const Access& a : accesses) {
        if (a.kind == Access::Kind::in8 && a.a == 0x3DA) retrace = a.b & 0x08;
        if (a.kind != Access::Kind::out8) continue;
        if (a.a == 0x3D4) crtc_index = static_cast<std::uint8_t>(a.b);
        if (a.a != 0x3D5) continue;
        if (crtc_index == 0x0C) {
            high = static_cast<std::uint8_t>(a.b);
        } else if (crtc_index == 0x0D) {
            StartWrite w;
            // 0Ch = 7Dh then 0Dh = 00h gives 7D00h = 32000; without a pending high byte the upper
            // half is 0.
            w.address = static_cast<std::uint16_t>((high.value_or(0) << 8) | a.b);
            w.high_byte_first = high.has_value();
            w.during_retrace = retrace;
            writes.push_back(w);
            high.reset();
        } else {
            // A data write to another register in between breaks the pair.
            high.reset();
        }
    }
    return writes;
}

std::vector<std::uint16_t> addresses_of(const std::vector<StartWrite>& writes) {
    std::vector<std::uint16_t> addresses;
    for (const StartWrite& w : writes) addresses.push_back(w.address);
    return addresses;
}

}  // namespace vga400::test
