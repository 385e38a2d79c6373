// Real-time pace: virtual time follows the wall clock, so delays last as
// long as they say and the retrace bit changes as often as on a VGA.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/runtime.h"

namespace vga400 {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

class RealPace : public ::testing::Test {
protected:
    void SetUp() override {
        install_machine(headless_settings(Pace::real));
        bios_set_mode(0x13);
        delay(0);  // virtual time catches up with the wall clock
    }
};

bool in_retrace() { return (port_in8(0x3DA) & 0x08) != 0; }

TEST_F(RealPace, AHundredDelaysOfAHundredMillisecondsTakeTenSeconds) {
    auto start = Clock::now();
    for (int i = 0; i < 100; ++i) delay(100);
    double elapsed = Seconds(Clock::now() - start).count();
    EXPECT_NEAR(elapsed, 10.0, 0.1);
}

TEST_F(RealPace, TheRetraceBitShowsAboutSeventyRetracesASecond) {
    while (in_retrace()) {
    }
    while (!in_retrace()) {
    }
    auto start = Clock::now();
    int retraces = 0;
    bool was_in_retrace = true;
    while (Clock::now() - start < std::chrono::seconds(2)) {
        bool now_in_retrace = in_retrace();
        if (now_in_retrace && !was_in_retrace) ++retraces;
        was_in_retrace = now_in_retrace;
    }
    // 449 lines of 31.47 kHz: 70.1 a second.
    EXPECT_NEAR(retraces / 2.0, 70.1, 1.5);
}

}  // namespace
}  // namespace vga400
