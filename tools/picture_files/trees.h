#pragma once

#include <cstdint>

#include "canvas.h"

namespace vga400::pictures {

struct Tree {
    double x;
    double ground;
    double height;
    double light_from;  // -1 when the light comes from the left, +1 from the right
    double brightness;  // overall level of the foliage, 0..1
    std::uint32_t seed;
};

void draw_broadleaf_tree(Canvas& canvas, const Tree& tree);
void draw_conifer(Canvas& canvas, const Tree& tree);

}  // namespace vga400::pictures
