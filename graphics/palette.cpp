// The current palette: the DAC and the library's copy of it.
#include "graphics/graphics.h"

std::uint8_t PALETTE[768];

void palette_setm(const std::uint8_t* p) {
    palete_set(p);
    for (std::uint16_t i = 0; i < 768; ++i) PALETTE[i] = p[i];
}
