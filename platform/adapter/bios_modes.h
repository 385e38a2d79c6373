#pragma once
#include <array>
#include <cstdint>

#include "platform/adapter/vga_adapter.h"

namespace vga400 {

// What the video BIOS's set-mode call does to the adapter: the standard
// register values of the mode, the memory it clears and, for mode 13h, the
// standard 256-colour DAC contents. Modes other than 03h and 13h are not
// supported and leave the adapter as it was.
bool bios_load_mode(VgaAdapter& vga, std::uint8_t mode);

// The DAC that the BIOS loads for mode 13h.
const std::array<std::uint8_t, 768>& default_palette_256();

}  // namespace vga400
