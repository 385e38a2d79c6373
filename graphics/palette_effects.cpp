// Palette effects: fades to and from black and a step-by-step ramp to grey,
// all worked out from PALETTE and written straight to the DAC.
#include <cstring>

#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "vga/vga_ports.h"

using namespace vga_port;

namespace {

// component x p / 100 in 16-bit arithmetic: the product keeps its low 16
// bits, the division is signed and rounds toward zero.
std::uint8_t scaled(std::uint8_t component, std::int16_t p) {
    auto product = static_cast<std::int16_t>(static_cast<std::uint16_t>(component * p));
    auto quotient = static_cast<std::int16_t>(product / 100);
    return static_cast<std::uint8_t>(quotient);
}

std::uint8_t gray_of(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto sum = static_cast<std::int16_t>(30 * r + 59 * g + 11 * b);
    return static_cast<std::uint8_t>(sum / 100);
}

// One unit toward the target, or none where it already stands.
std::uint8_t step_toward(std::uint8_t value, std::uint8_t target) {
    if (value > target) --value;
    if (value < target) ++value;
    return value;
}

}  // namespace

void fade_run(std::int16_t p) {
    port_out8(kDacWriteIndex, 0);
    for (std::uint16_t i = 0; i < 768; ++i) port_out8(kDacData, scaled(PALETTE[i], p));
}

void fade_in(std::int16_t dely) {
    for (std::uint16_t level = 100; level != 0; --level) {
        V_Sync();
        fade_run(static_cast<std::int16_t>(level));
        delay(static_cast<std::uint16_t>(dely));  // a 16-bit count, as on the PC
    }
}

void fade_out(std::int16_t dely) {
    for (std::uint16_t level = 0; level < 100; ++level) {
        V_Sync();
        fade_run(static_cast<std::int16_t>(level));
        delay(static_cast<std::uint16_t>(dely));  // a 16-bit count, as on the PC
    }
}

void gray_run(std::uint16_t delayy) {
    std::int16_t ff = 0;
    std::int16_t co = 1;
    std::uint8_t data[768];
    std::memcpy(data, PALETTE, sizeof data);

    // A pass writes exactly 256 entries, so the DAC's index wraps back to 0
    // and one index write serves every pass.
    port_out8(kDacWriteIndex, 0);
    while (co != 0) {
        ff = 0;
        V_Sync();
        for (std::uint16_t i = 0; i < 768; i += 3) {
            std::uint8_t gray = gray_of(PALETTE[i], PALETTE[i + 1], PALETTE[i + 2]);
            for (std::uint16_t c = i; c < i + 3; ++c) {
                data[c] = step_toward(data[c], gray);
                if (data[c] == gray) ++ff;
            }
            for (std::uint16_t c = i; c < i + 3; ++c) port_out8(kDacData, data[c]);
        }
        if (ff == 768) co = 0;
        delay(delayy);
    }
}
