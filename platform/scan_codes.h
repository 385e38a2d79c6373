#pragma once
#include <cstdint>

namespace vga400::scan_code {

// Scan codes of the PC keys that give an extended code: a key wait reads
// 0 and then one of these.
inline constexpr std::uint8_t kShiftTab = 0x0F;
inline constexpr std::uint8_t kF1 = 0x3B;  // F1..F10 follow one another
inline constexpr std::uint8_t kF2 = 0x3C;
inline constexpr std::uint8_t kF3 = 0x3D;
inline constexpr std::uint8_t kF4 = 0x3E;
inline constexpr std::uint8_t kF5 = 0x3F;
inline constexpr std::uint8_t kF6 = 0x40;
inline constexpr std::uint8_t kF7 = 0x41;
inline constexpr std::uint8_t kF8 = 0x42;
inline constexpr std::uint8_t kF9 = 0x43;
inline constexpr std::uint8_t kF10 = 0x44;
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPageUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPageDown = 0x51;
inline constexpr std::uint8_t kInsert = 0x52;
inline constexpr std::uint8_t kDelete = 0x53;
inline constexpr std::uint8_t kF11 = 0x85;
inline constexpr std::uint8_t kF12 = 0x86;

}  // namespace vga400::scan_code
