#pragma once
#include <chrono>

#include "platform/adapter/timing.h"

namespace vga400 {

// Keeps virtual time from running ahead of the wall clock in real pace by
// sleeping; in fast pace it does nothing.
class Pacer {
public:
    explicit Pacer(bool real_time) : real_(real_time) { reanchor(0); }

    // Sleeps until the wall clock has reached virtual time t.
    void catch_up(Picoseconds t);
    // Virtual time t is now: after a key wait, the program goes on from here.
    void reanchor(Picoseconds t);

private:
    using WallClock = std::chrono::steady_clock;
    bool real_;
    WallClock::time_point wall_anchor_;
    Picoseconds virtual_anchor_ = 0;
};

}  // namespace vga400
