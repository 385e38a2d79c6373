#pragma once
// VGA port numbers and register indexes that the driver and library use.
#include <cstdint>

#include "platform/pc.h"

namespace vga_port {
inline constexpr std::uint16_t kAttribute = 0x3C0;
inline constexpr std::uint16_t kSequencerIndex = 0x3C4;
inline constexpr std::uint16_t kSequencerData = 0x3C5;
inline constexpr std::uint16_t kDacWriteIndex = 0x3C8;
inline constexpr std::uint16_t kDacData = 0x3C9;
inline constexpr std::uint16_t kGraphicsIndex = 0x3CE;
inline constexpr std::uint16_t kGraphicsData = 0x3CF;
inline constexpr std::uint16_t kCrtcIndex = 0x3D4;
inline constexpr std::uint16_t kCrtcData = 0x3D5;
inline constexpr std::uint16_t kInputStatus1 = 0x3DA;
}  // namespace vga_port

namespace vga_reg {
inline constexpr std::uint8_t kMapMask = 0x02;            // sequencer
inline constexpr std::uint8_t kMemoryMode = 0x04;         // sequencer
inline constexpr std::uint8_t kGraphicsMode = 0x05;       // graphics controller
inline constexpr std::uint8_t kMiscellaneous = 0x06;      // graphics controller
inline constexpr std::uint8_t kMaximumScanLine = 0x09;    // CRTC
inline constexpr std::uint8_t kStartAddressHigh = 0x0C;   // CRTC
inline constexpr std::uint8_t kStartAddressLow = 0x0D;    // CRTC
inline constexpr std::uint8_t kUnderlineLocation = 0x14;  // CRTC
inline constexpr std::uint8_t kModeControl = 0x17;        // CRTC
}  // namespace vga_reg

inline constexpr std::uint16_t kVideoSegment = 0xA000;  // also page 0
inline constexpr std::uint16_t kPage1Segment = 0xA7D0;
