#pragma once
#include "platform/adapter/vga_adapter.h"
#include "platform/frame.h"

namespace vga400 {

// The picture that the adapter shows, from its registers and memory alone.
// 256-colour modes give one pixel per picture element and one row per
// distinct row (320x400 planar, 320x200 in mode 13h); a text mode shows
// as a blank screen.
void scan_out(const VgaAdapter& vga, Frame& frame);

}  // namespace vga400
