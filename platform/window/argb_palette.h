#pragma once
#include <array>
#include <cstdint>

#include "platform/frame.h"

namespace vga400 {

// The 256 colours of a frame as 32-bit ARGB, widened as the snapshots are.
inline std::array<std::uint32_t, 256> argb_palette(const Frame& frame) {
    std::array<std::uint32_t, 256> argb{};
    for (std::size_t i = 0; i < argb.size(); ++i) {
        std::uint32_t r = widen6(frame.palette[i * 3]);
        std::uint32_t g = widen6(frame.palette[i * 3 + 1]);
        std::uint32_t b = widen6(frame.palette[i * 3 + 2]);
        argb[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
    return argb;
}

}  // namespace vga400
