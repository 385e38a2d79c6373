#pragma once
// What the driver reaches of the PC: I/O ports, video memory at
// segment:offset and the video BIOS.
#include <cstdint>

// Ports. A 16-bit write puts the low byte on the port and the high byte on
// the next one, as one OUT does on the VGA's index/data pairs.
void port_out8(std::uint16_t port, std::uint8_t value);
void port_out16(std::uint16_t port, std::uint16_t value);
std::uint8_t port_in8(std::uint16_t port);

// Memory at segment x 16 + offset. Only the adapter's memory window answers;
// anything else is not touched and loads read FFh. A 16-bit store is two
// byte stores, the low byte at the lower address.
void mem_store8(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
void mem_store16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value);
std::uint8_t mem_load8(std::uint16_t segment, std::uint16_t offset);

// Video BIOS, interrupt 10h: function 00h (set mode) and function 10h,
// subfunction 12h (set a block of DAC registers from 3 x count bytes).
void bios_set_mode(std::uint8_t mode);
void bios_set_dac_block(std::uint8_t first, std::uint16_t count, const std::uint8_t* table);
