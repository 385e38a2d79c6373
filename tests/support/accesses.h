#pragma once
// The accesses a test expects, built by kind, and the reads of input
// status 1 that retrace waits make.
#include <cstdint>

#include "platform/recorder.h"

namespace vga400::test {

inline Access out8(std::uint32_t port, std::uint32_t value) { return {Access::Kind::out8, port, value}; }
inline Access in8(std::uint32_t port, std::uint32_t value) { return {Access::Kind::in8, port, value}; }
inline Access st8(std::uint32_t segment, std::uint32_t offset, std::uint32_t value) {
    return {Access::Kind::st8, segment, offset, value};
}

inline bool is_status_read(const Access& a) { return a.kind == Access::Kind::in8 && a.a == 0x3DA; }

}  // namespace vga400::test
