/*
 * Forwards the free functions for ports, video memory, BIOS, far heap, keys and delay to the
 * current machine. Each call looks it up through machine(), which makes one from the environment
 * when none is installed, so the first call may also open the display and the trace.
 */
#include "platform/pc.h"

#include "platform/machine.h"
#include "platform/runtime.h"

using vga400::machine;

void port_out8(std::uint16_t port, std::uint8_t value) { machine().out8(port, value); }
// Takes two port accesses of virtual time, since the high byte goes out separately.
void port_out16(std::uint16_t port, std::uint16_t value) { machine().out16(port, value); }
std::uint8_t port_in8(std::uint16_t port) { return machine().in8(port); }

void mem_store8(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    machine().store8(segment, offset, value);
}
void mem_store16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
    machine().store16(segment, offset, value);
}
std::uint8_t mem_load8(std::uint16_t segment, std::uint16_t offset) { return machine().load8(segment, offset); }

void bios_set_mode(std::uint8_t mode) { machine().bios_set_mode(mode); }
void bios_set_dac_block(std::uint8_t first, std::uint16_t count, const std::uint8_t* table) {
    machine().bios_set_dac_block(first, count, table);
}

void* farmalloc(unsigned long bytes) { return machine().far_allocate(bytes); }
void farfree(void* block) { machine().far_release(block); }
FarBlockSpan far_block_span(const void* address) {
    vga400::FarHeap::Block block = machine().heap().block_containing(address);
    return {block.start, block.size};
}
// Does not return when the keys have run out: wait_key then ends the process.
int getch() { return machine().wait_key(); }
void delay(unsigned milliseconds) { machine().delay(milliseconds); }
