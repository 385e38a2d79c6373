#include "platform/pacer.h"

#include <thread>

namespace vga400 {

void Pacer::reanchor(Picoseconds t) {
    wall_anchor_ = WallClock::now();
    virtual_anchor_ = t;
}

void Pacer::catch_up(Picoseconds t) {
    if (!real_) return;
    auto target = wall_anchor_ + std::chrono::nanoseconds((t - virtual_anchor_) / 1000);
    auto now = WallClock::now();
    if (target > now) {
        std::this_thread::sleep_until(target);
    } else if (now - target > std::chrono::milliseconds(100)) {
        reanchor(t);  // the host fell behind; do not rush to make up for it
    }
}

}  // namespace vga400
