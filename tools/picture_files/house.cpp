/*
 * Draws one house in layers that cover each other from the back to the gable end. shape_of first
 * turns the measurements into three faces, and the later steps place walls, tiles, windows and
 * doors in (a, b) on those faces, so details slant along with the wall. One random state, seeded
 * from the house, passes through the side wall and then the gable openings to decide which windows
 * are lit, so adding a window shifts the choice for those drawn after it.
 */
#include "house.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "face.h"
#include "noise.h"
#include "village_palette.h"

namespace vga400::pictures {

using namespace village;

namespace {

// Works for negative values too: -0.2 gives 0.8. Roof tiles and chimney blocks need this, as their
// coordinates start below zero.
double fraction(double v) { return v - std::floor(v); }

// The wall material at (a, b) of a face that is `across` by `high` pixels.
std::uint8_t wall_colour(WallStyle style, double light, double a, double b, double across, double high, int x, int y,
                         std::uint32_t seed) {
    const double grain = 0.08 * (lattice_unit(x, y, seed) - 0.5);
    if (style == WallStyle::stone) {
        // Courses are 3 pixels high and blocks 6 wide, with every other course shifted by half a
        // block. On a wall 24 across and 12 high, a = 0.25 and b = 0.5 give row 2, an even course,
        // and block 1.0, so the point is on a joint. An odd course below zero shifts by minus
        // half, which gives the same pattern.
        const double row = b * high / 3.0;
        const int course = static_cast<int>(std::floor(row));
        const double block = a * across / 6.0 + (course % 2) * 0.5;
        const bool joint = fraction(row) < 0.3 || fraction(block) < 0.14;
        // Hashed by block and course rather than by pixel, so a whole stone gets one shade.
        const double block_shade = 0.12 * (lattice_unit(static_cast<int>(std::floor(block)), course, seed + 7) - 0.5);
        return ramp_index(kStone, light + block_shade + grain - (joint ? 0.22 : 0.0), x, y);
    }
    return ramp_index(kPlaster, light + grain - 0.06 * b, x, y);
}

// Dark timber framing on a gable end: corner posts, a middle rail, the top
// beam, and a brace from each lower-rail corner up into the upper half.
bool is_timber(double a, double b, double width, double height) {
    // Thicknesses are set in pixels and turned into shares of the wall: at width 20 a post is
    // 0.06. The rail is tested on both sides of the middle, so it comes out twice as thick, about
    // 2.4 pixels.
    const double post = 1.2 / width;
    const double beam = 1.2 / height;
    const bool corner_post = a < post || a > 1 - post;
    const bool rail = std::abs(b - 0.5) < beam || b > 1 - beam;
    // min(a, 1 - a) folds the wall in two so that one test draws both braces, from the corner at b
    // = 0.5 to a fifth of the width at b = 1.
    const bool brace = b > 0.5 && std::abs(std::min(a, 1 - a) - (b - 0.5) * 0.4) < post;
    return corner_post || rail || brace;
}

void draw_window(Canvas& canvas, const Face& face, double a0, double b0, double a1, double b1, double level, bool lit) {
    // The frame is a larger panel painted first; the panes then cover all but its rim.
    fill_face(canvas, face, a0 - 0.025, b0 - 0.04, a1 + 0.025, b1 + 0.04,
              [](double, double, int x, int y) { return ramp_index(kWood, 0.55, x, y); });
    fill_face(canvas, face, a0, b0, a1, b1, [=](double a, double b, int x, int y) {
        const double u = (a - a0) / (a1 - a0);
        const double v = (b - b0) / (b1 - b0);
        const bool mullion = std::abs(u - 0.5) < 0.09 || std::abs(v - 0.55) < 0.08;
        if (mullion) {
            return ramp_index(kWood, lit ? 0.25 : 0.5, x, y);
        }
        if (lit) {
            // Brightest at the top centre, where the ramp level is 1.0, and about 0.75 in the
            // bottom corners; the level argument has no effect on a lit window.
            const double glow = 1.0 - 0.5 * std::abs(u - 0.5) - 0.3 * (1 - v);
            return ramp_index(kGlass, 0.55 + 0.45 * glow, x, y);
        }
        const double sheen = (u + v) > 1.1 && (u + v) < 1.35 ? 0.3 : 0.0;
        return ramp_index(kGlass, level + 0.25 * v + sheen, x, y);
    });
}

void draw_door(Canvas& canvas, const Face& face, double a0, double a1, double b1, double light) {
    fill_face(canvas, face, a0 - 0.03, 0, a1 + 0.03, b1 + 0.05,
              [=](double, double, int x, int y) { return ramp_index(kWood, light * 0.5, x, y); });
    fill_face(canvas, face, a0, 0, a1, b1, [=](double a, double, int x, int y) {
        const double plank = fraction((a - a0) / (a1 - a0) * 3.0);
        return ramp_index(kWood, light * 0.75 - (plank < 0.2 ? 0.15 : 0.0), x, y);
    });
}

// Where the parts of a house lie in the picture.
struct HouseShape {
    Face gable_end;  // the wall below the eaves
    Face side_wall;
    Face roof;  // from the ridge (b = 0) down to the eaves (b = 1)
    double eaves;
    double apex;
    double middle;
};

// Rows grow downward, so upward vectors are negative. For left 230, ground 124, width 20, wall 12,
// roof 9, depth 16 and side -1, the eaves are at 112, the apex at 103 and the corner shared by
// both walls at 230; the side wall runs (-16, -7.2) and the roof drops (-10, 10) from the ridge
// point (240, 102).
HouseShape shape_of(const House& house) {
    const int s = house.side;
    const double rise = house.depth * 0.45;
    const double eaves = house.ground - house.wall_height;
    const double apex = eaves - house.roof_height;
    const double middle = house.left + house.width / 2;
    const double edge = s > 0 ? house.left + house.width : house.left;
    const Point ridge{middle, apex - 1};
    return HouseShape{Face{{house.left, house.ground}, {house.width, 0}, {0, -house.wall_height}},
                      Face{{edge, house.ground}, {s * house.depth, -rise}, {0, -house.wall_height}},
                      Face{ridge, {s * house.depth, -rise}, {edge - middle, eaves - ridge.y}},
                      eaves,
                      apex,
                      middle};
}

void draw_side_wall(Canvas& canvas, const House& house, const HouseShape& shape, RandomState& random) {
    const WallStyle walls = house.walls == WallStyle::stone ? WallStyle::stone : WallStyle::plaster;
    fill_face(canvas, shape.side_wall, 0, 0, 1, 1, [&](double a, double b, int x, int y) {
        return wall_colour(walls, house.side_light, a, b, house.depth, house.wall_height, x, y, house.seed);
    });
    // One window per full 14 pixels of depth, but at least one: 16 gives 1 and 28 gives 2. Each
    // takes one draw from the shared state.
    const int windows = std::max(1, static_cast<int>(house.depth / 14));
    const double half = std::min(0.14, 2.2 / house.depth);
    for (int i = 0; i < windows; ++i) {
        const double centre = (i + 0.5) / windows;
        const bool lit = random_unit(random) < house.lit_share;
        draw_window(canvas, shape.side_wall, centre - half, 0.4, centre + half, 0.75, house.pane_level, lit);
    }
}

// Rows of tiles parallel to the ridge, each row's lower edge darker.
void draw_roof(Canvas& canvas, const House& house, const HouseShape& shape) {
    // The fill runs past the face, so the tiles hang over both ends and the eaves; a and b then
    // leave 0..1.
    fill_face(canvas, shape.roof, -0.04, 0, 1.04, 1.14, [&](double a, double b, int x, int y) {
        const double rows = std::max(3.0, house.roof_height / 2.5);
        const double row = b * rows;
        const double tile = a * house.depth / 3.0 + 0.5 * (static_cast<int>(row) % 2);
        const bool tile_edge = fraction(row) > 0.72;
        const bool tile_joint = fraction(tile) < 0.15;
        const double weather = 0.1 * (value_noise(x / 5.0, y / 3.0, house.seed + 3) - 0.5);
        return ramp_index(house.roof,
                          house.roof_light + 0.12 * b + weather - (tile_edge ? 0.22 : 0.0) - (tile_joint ? 0.08 : 0.0),
                          x, y);
    });
}

void draw_chimney(Canvas& canvas, const House& house, const HouseShape& shape) {
    const Point base = face_point(shape.roof, 0.72, 0.32);
    const double width = std::max(3.0, house.width * 0.14);
    const double height = house.roof_height * 0.55;
    const int left = static_cast<int>(base.x - width / 2);
    const int right = static_cast<int>(base.x + width / 2);
    const int top = static_cast<int>(base.y - height);
    fill_rect(canvas, left, top, right, static_cast<int>(base.y + 2), [&](int x, int y) {
        // The half toward the side wall takes that wall's light, the other half the front's.
        const bool lit_half = (x - base.x) * house.side > 0;
        return wall_colour(WallStyle::stone, lit_half ? house.side_light : house.front_light, (x - base.x) / width,
                           (base.y - y) / height, width, height, x, y, house.seed + 11);
    });
    fill_rect(canvas, left - 1, top - 1, right + 1, top + 1,
              [](int x, int y) { return ramp_index(kShadow, 0.25, x, y); });
}

void draw_gable_end(Canvas& canvas, const House& house, const HouseShape& shape) {
    fill_face(canvas, shape.gable_end, 0, 0, 1, 1, [&](double a, double b, int x, int y) {
        if (house.walls == WallStyle::timbered && is_timber(a, b, house.width, house.wall_height)) {
            return ramp_index(kWood, 0.3, x, y);
        }
        return wall_colour(house.walls, house.front_light, a, b, house.width, house.wall_height, x, y, house.seed);
    });
    const std::array<Point, 3> gable{Point{house.left, shape.eaves}, Point{house.left + house.width, shape.eaves},
                                     Point{shape.middle, shape.apex}};
    fill_polygon(canvas, gable, [&](int x, int y) {
        const double a = (x + 0.5 - house.left) / house.width;
        // b carries on above 1 from the eaves, so stone courses in the triangle continue those of
        // the wall below.
        const double b = 1 + (shape.eaves - (y + 0.5)) / house.wall_height;
        return wall_colour(house.walls, house.front_light - 0.04, a, b, house.width, house.wall_height, x, y,
                           house.seed);
    });
    // The roof's edge along the gable: a dark band of tiles seen end-on.
    const double overhang = 2.0;
    for (int direction : {-1, 1}) {
        const double foot = shape.middle + direction * (house.width / 2 + overhang);
        const std::array<Point, 4> verge{Point{shape.middle, shape.apex - 2.2}, Point{foot, shape.eaves + 1.2},
                                         Point{foot - direction * 0.2, shape.eaves + 2.8},
                                         Point{shape.middle, shape.apex - 0.6}};
        fill_polygon(canvas, verge,
                     [&](int x, int y) { return ramp_index(house.roof, house.roof_light * 0.45, x, y); });
    }
}

// A door, one or two windows beside it, and a loft window under a high roof.
void draw_gable_openings(Canvas& canvas, const House& house, const HouseShape& shape, RandomState& random) {
    const bool wide = house.width >= 26;
    // On a narrow front the door stands away from the visible side wall and the single window next
    // to it; from 26 pixels on, the door is in the middle with a window on each side.
    const double door_a = wide ? 0.5 : (house.side > 0 ? 0.3 : 0.7);
    const double door_half = std::min(0.16, 4.0 / house.width);
    draw_door(canvas, shape.gable_end, door_a - door_half, door_a + door_half, 0.6, house.front_light);
    const double window_half = std::min(0.12, 3.0 / house.width);
    const std::vector<double> windows =
        wide ? std::vector<double>{0.2, 0.8} : std::vector<double>{house.side > 0 ? 0.72 : 0.28};
    for (double centre : windows) {
        draw_window(canvas, shape.gable_end, centre - window_half, 0.42, centre + window_half, 0.78, house.pane_level,
                    random_unit(random) < house.lit_share);
    }
    if (house.roof_height > 9) {
        // b above 1 is above the eaves: a roof of 12 over a wall of 15 puts the loft window
        // between 1.10 and 1.32. A roof of exactly 9 gets none.
        const double loft = 1 + 0.4 * house.roof_height / house.wall_height;
        draw_window(canvas, shape.gable_end, 0.5 - window_half * 0.8, loft - 0.22, 0.5 + window_half * 0.8, loft,
                    house.pane_level, random_unit(random) < house.lit_share);
    }
}

}  // namespace

// Back to front: side wall, roof plane, chimney, then the gable end over them.
void draw_house(Canvas& canvas, const House& house) {
    const HouseShape shape = shape_of(house);
    RandomState random{house.seed};
    draw_side_wall(canvas, house, shape, random);
    draw_roof(canvas, house, shape);
    if (house.chimney) {
        draw_chimney(canvas, house, shape);
    }
    draw_gable_end(canvas, house, shape);
    draw_gable_openings(canvas, house, shape, random);
}

}  // namespace vga400::pictures
