#pragma once

#include <cstdint>

#include "canvas.h"
#include "ramps.h"

namespace vga400::pictures {

enum class WallStyle { plaster, timbered, stone };

// A house seen from a front corner: the gable end faces the viewer and one
// side wall with its roof plane shows beside it.
struct House {
    double left;  // bottom-left corner of the gable end
    double ground;
    double width;
    double wall_height;
    double roof_height;  // gable apex above the eaves
    double depth;        // how far the side wall reaches back, in pixels across
    int side;            // +1: side wall to the right of the gable end, -1: to the left
    WallStyle walls;
    Ramp roof;
    double front_light;  // light on the gable end, 0..1
    double side_light;   // light on the side wall
    double roof_light;   // light on the roof plane
    double pane_level;   // panes of unlit windows (daylight glass or dark rooms)
    double lit_share;    // share of windows lit from inside, 0..1
    bool chimney;
    std::uint32_t seed;
};

void draw_house(Canvas& canvas, const House& house);

}  // namespace vga400::pictures
