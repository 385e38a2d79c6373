#pragma once
// The display start addresses that a recording shows written.
#include <cstdint>
#include <vector>

#include "platform/recorder.h"

namespace vga400::test {

struct StartWrite {
    std::uint16_t address = 0;
    bool high_byte_first = false;  // CRTC 0Ch written just before 0Dh
    bool during_retrace = false;   // the status read before it showed vertical retrace
};

// One entry for each write of CRTC register 0Dh (the low byte), in order.
std::vector<StartWrite> start_writes(const std::vector<Access>& accesses);

std::vector<std::uint16_t> addresses_of(const std::vector<StartWrite>& writes);

}  // namespace vga400::test
