#pragma once
// Video memory in which every plane address holds a value of its own, so
// that a screen or a copy shows exactly which address each cell came from.
#include "platform/adapter/vga_adapter.h"
#include "tests/scroll/screen_model.h"
#include "tests/support/adapter_memory.h"

namespace vga400::test {

inline Cell code_of_offset(int offset) { return 0xC33C0000u | static_cast<std::uint16_t>(offset); }

inline Window coded_window() {
    Window w;
    for (int x = 0; x < kWindowCells; ++x) w.cells[x] = code_of_offset(x);
    return w;
}

inline void load_window(VgaAdapter& vga, const Window& window) {
    write_cells(vga, 0, kWindowCells, [&window](std::uint32_t x) { return window.cells[x]; });
}

}  // namespace vga400::test
