#pragma once
#include <cstdint>

#include "platform/adapter/vga_adapter.h"
#include "platform/frame.h"

namespace vga400 {

// The picture that the adapter shows, from its registers and memory alone.
// 256-colour modes give one pixel per picture element and one row per
// distinct row (320x400 planar, 320x200 in mode 13h); a text mode shows
// as a blank screen.
void scan_out(const VgaAdapter& vga, Frame& frame);

// The last scanout, made again only when the adapter changed since.
class ScanoutCache {
public:
    const Frame& frame(const VgaAdapter& vga);

private:
    Frame frame_;
    std::uint64_t generation_ = ~std::uint64_t{0};  // none scanned yet; the adapter's count never gets there
};

}  // namespace vga400
