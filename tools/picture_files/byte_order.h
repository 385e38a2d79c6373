#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vga400::pictures {

// Little-endian stores into a file image, as both picture formats lay out
// their multi-byte fields.
inline void put_le16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put_le32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    put_le16(bytes, offset, value & 0xFFFFu);
    put_le16(bytes, offset + 2, value >> 16);
}

}  // namespace vga400::pictures
