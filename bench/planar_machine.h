#pragma once
// The PC that the benchmarks run on.
#include <cstdint>

#include "platform/machine.h"
#include "platform/pc.h"
#include "vga/vga.h"

namespace vga400::bench {

// A fresh headless PC in the planar 320x400 mode.
inline void planar_machine() {
    install_machine(headless_settings());
    set320by400mode();
}

// The same with a picture: every byte of the page at A000 holds the low
// byte of its offset.
inline void patterned_planar_machine() {
    planar_machine();
    for (std::uint16_t offset = 0; offset < 32000; ++offset)
        mem_store8(0xA000, offset, static_cast<std::uint8_t>(offset));
}

}  // namespace vga400::bench
