// Entering and leaving the display modes; map mask and write mode.
#include "vga/vga.h"
#include "vga/vga_ports.h"

using namespace vga_port;
using namespace vga_reg;

namespace {

// Index out, read the data port, change the bits, write the data port.
void modify_register(std::uint16_t index_port, std::uint8_t index, std::uint8_t keep, std::uint8_t set) {
    port_out8(index_port, index);
    std::uint16_t data_port = index_port + 1;
    std::uint8_t value = port_in8(data_port);
    port_out8(data_port, static_cast<std::uint8_t>((value & keep) | set));
}

// Index 02h and value 0Fh in one 16-bit write: all four planes.
void enable_all_planes() { port_out16(kSequencerIndex, 0x0F00 | kMapMask); }

}  // namespace

void set320by400mode() {
    bios_set_mode(0x13);
    modify_register(kSequencerIndex, kMemoryMode, 0xF7, 0x04);    // chain-4 off, odd/even off
    modify_register(kGraphicsIndex, kGraphicsMode, 0xEF, 0x00);   // host odd/even off
    modify_register(kGraphicsIndex, kMiscellaneous, 0xFD, 0x00);  // chain odd/even off
    enable_all_planes();
    for (std::uint32_t offset = 0; offset < 0x10000; offset += 2)
        mem_store16(kVideoSegment, static_cast<std::uint16_t>(offset), 0);
    modify_register(kCrtcIndex, kMaximumScanLine, 0xE0, 0x00);    // one scan line a row
    modify_register(kCrtcIndex, kUnderlineLocation, 0xBF, 0x00);  // doubleword addressing off
    modify_register(kCrtcIndex, kModeControl, 0xFF, 0x40);        // byte addressing
}

void vga320x200() { bios_set_mode(0x13); }

void vga720x350() { bios_set_mode(0x03); }

void clear_screen(std::uint16_t color, std::uint16_t vseg) {
    enable_all_planes();
    std::uint8_t c = static_cast<std::uint8_t>(color);
    std::uint16_t doubled = static_cast<std::uint16_t>(c << 8 | c);
    for (std::uint16_t offset = 0; offset < 32000; offset += 2) mem_store16(vseg, offset, doubled);
}

void palete_set(const std::uint8_t* pal) { bios_set_dac_block(0, 256, pal); }

void set_plane_enable() { enable_all_planes(); }

void set_write_mode(std::uint16_t mode) {
    modify_register(kGraphicsIndex, kGraphicsMode, 0xFC, static_cast<std::uint8_t>(mode));
}
