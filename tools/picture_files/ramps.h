#pragma once

#include <cstdint>
#include <initializer_list>

#include "picture.h"

namespace vga400::pictures {

// A run of palette entries that goes smoothly from dark to light.
struct Ramp {
    std::uint8_t first;
    std::uint8_t size;
};

// A colour the ramp passes through, at a place 0..1 along it; components in
// DAC units 0..63.
struct ColourStop {
    double at;
    double red;
    double green;
    double blue;
};

// Fills the ramp's entries by straight lines between the stops.
void paint_ramp(Palette& palette, Ramp ramp, std::initializer_list<ColourStop> stops);

// The entry for a level 0..1 along the ramp (clamped). The pixel position
// picks an ordered-dither threshold, so that levels between two entries come
// out as a fine mix of both.
std::uint8_t ramp_index(Ramp ramp, double level, int x, int y);

}  // namespace vga400::pictures
