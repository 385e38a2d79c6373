#pragma once
#include <array>
#include <cstdint>

#include "platform/adapter/vga_adapter.h"

namespace vga400 {

// The video BIOS, interrupt 10h, done the way a BIOS does it: through the
// adapter's ports and CPU stores. `now` is the time of the call, for the
// reads of input status 1 that reset the attribute flip-flop.

// Function 00h, set mode: the standard register values of the mode, the
// memory it clears (unless bit 7 is set) and the mode's DAC contents: for
// mode 13h the standard 256 colours. Modes other than 03h and 13h are not
// supported and leave the adapter as it was.
void bios_load_mode(VgaAdapter& vga, std::uint8_t mode, Picoseconds now = 0);

// Function 10h, subfunction 12h: count DAC entries from first on, three
// bytes each, the index wrapping from 255 to 0.
void bios_set_dac_block(VgaAdapter& vga, std::uint8_t first, std::uint16_t count, const std::uint8_t* table);

// The DAC that the BIOS loads for mode 13h.
const std::array<std::uint8_t, 768>& default_palette_256();

}  // namespace vga400
