/*
 * Paints a daytime village landscape and returns it with its palette. day_scene draws from back to
 * front on one canvas, sky, land, road, then buildings and trees, and since each shape overwrites
 * what is there, the order of calls decides what hides what. The shaders work out a brightness
 * level from noise and position, and ramp_index turns level, ramp and pixel into a palette index.
 * Noise and random seeds are constants, so changing one alters the picture.
 */
#include <array>
#include <cmath>
#include <vector>

#include "canvas.h"
#include "house.h"
#include "noise.h"
#include "scenes.h"
#include "trees.h"
#include "village_palette.h"
#include "village_parts.h"

namespace vga400::pictures {

using namespace village;

namespace {

// The glow in the sky and the disc itself both measure from this point.
constexpr Point kSun{262, 30};

double cloud_density(double x, double y) {
    // The band is 1 at row 38, 0 at rows 8 and 68, and negative beyond. Cloud, a result above 0,
    // therefore needs noise over 0.44 at row 38 but over 0.62 at row 68, which gathers the clouds
    // round row 38.
    const double band = 1.0 - std::abs(y - 38) / 30;
    return fractal_noise(x / 48, y / 11, 4, 4242) - 0.62 + 0.18 * band;
}

void draw_sky(Canvas& canvas) {
    fill_rect(canvas, 0, 0, canvas.width, canvas.height, [](int x, int y) {
        const double height = y / 110.0;
        const double sun = screen_distance(kSun, x, y) / 22;
        // Adds 0.35 at the sun and half of that, 0.175, at a screen distance of 22.
        const double glow = 0.35 / (1 + sun * sun);
        const double cloud = cloud_density(x, y);
        if (cloud > 0) {
            // Compares with the density 3 pixels right and 3 up. Where the cloud thins out that
            // way the difference is positive, so edges facing up and right turn brighter.
            const double rim = cloud - cloud_density(x + 3, y - 3);
            return ramp_index(kCloud, 0.55 + 2.0 * cloud + 4.0 * rim + glow, x, y);
        }
        return ramp_index(kSky, 0.04 + 0.82 * height + glow, x, y);
    });
    // The vertical radius is divided by the pixel aspect so that the disc looks round when pixels
    // are not square.
    fill_ellipse(canvas, kSun, 11, 11 / kPixelAspect,
                 [](int x, int y) { return ramp_index(kLight, 1.05 - screen_distance(kSun, x, y) / 25, x, y); });
}

// Each edge gives the row where its layer starts, and noise of 0.5 gives the base row: 0.6 here
// gives 82 + 7 = 89. From far to near the base rows go down the picture, 82, 98, 106, 128, and the
// swing shrinks, 70, 50, 16, 8. Separate seeds keep the outlines from matching.
double far_ridge(int x) { return 82 + 70 * (fractal_noise(x / 70.0, 3.5, 3, 17) - 0.5); }
double near_ridge(int x) { return 98 + 50 * (fractal_noise(x / 45.0, 6.5, 3, 23) - 0.5); }
double middle_ridge(int x) { return 106 + 16 * (fractal_noise(x / 60.0, 8.5, 3, 29) - 0.5); }
double meadow_edge(int x) { return 128 + 8 * (fractal_noise(x / 50.0, 1.5, 2, 31) - 0.5); }

// Fields on the middle hills: a slanted patchwork of grass and ploughed earth,
// with dark hedges along the field edges.
std::uint8_t patchwork(int x, int y) {
    // u counts fields across, 34 pixels each and slanted by 1.7 pixels a row; v counts them down,
    // 7 rows each, with every column of fields shifted by 0.4 of a field. At (51, 100) u is 1.5
    // and v about 0.69, the inside of field (1, 0).
    const double u = (x + 1.7 * (y - 100)) / 34.0;
    const double v = (y - 98) / 7.0 + 0.4 * std::floor(u);
    // Rounds down, not towards zero, because u is negative at the left edge above row 100. A plain
    // cast would make the hedge fraction negative there.
    const int field_u = static_cast<int>(std::floor(u));
    const int field_v = static_cast<int>(std::floor(v));
    const double hedge_u = u - field_u;
    const double hedge_v = v - field_v;
    const double haze = (y - 95) / 40.0;
    // About 1.7 pixels of a field's width and one row of its height become hedge.
    if (hedge_u < 0.05 || hedge_v < 0.14) {
        return ramp_index(kFoliage, 0.35 + 0.25 * haze, x, y);
    }
    // Drawn from the field's numbers, so the whole field shares one value. Below 0.22 it is
    // ploughed; otherwise the same value also sets the shade of its grass.
    const double pick = lattice_unit(field_u, field_v, 55);
    const double grain = 0.06 * (lattice_unit(x, y, 56) - 0.5);
    if (pick < 0.22) {
        const bool furrow = static_cast<int>(std::floor(hedge_u * 10)) % 2 == 0;
        return ramp_index(kEarth, 0.55 - (furrow ? 0.08 : 0) + grain, x, y);
    }
    return ramp_index(kGrass, 0.62 + 0.25 * pick + grain - 0.1 * haze, x, y);
}

// Each layer fills down to the bottom of the canvas and the next covers its lower part, so the
// calls must run from far to near.
void draw_land(Canvas& canvas) {
    fill_below(canvas, far_ridge, [](int x, int y) {
        const double down = (y - far_ridge(x)) / 25;
        return ramp_index(kFarHills, 0.85 - 0.3 * down + 0.05 * (lattice_unit(x, y, 3) - 0.5), x, y);
    });
    fill_below(canvas, near_ridge, [](int x, int y) {
        const double down = (y - near_ridge(x)) / 20;
        const double woods = fractal_noise(x / 9.0, y / 5.0, 2, 9) - 0.5;
        return ramp_index(kFarHills, 0.6 - 0.25 * down + 0.25 * woods, x, y);
    });
    fill_below(canvas, middle_ridge, patchwork);
    fill_below(canvas, meadow_edge, [](int x, int y) {
        const double near = (y - 128) / 72.0;
        const double sway = fractal_noise(x / 40.0, y / 14.0, 3, 77) - 0.5;
        // Halving y as an integer gives two rows the same value, so the specks are two pixels
        // tall. Their contrast grows towards the viewer through the factor 0.3 + near.
        const double blades = lattice_unit(x, y / 2, 78) - 0.5;
        return ramp_index(kGrass, 0.72 - 0.3 * near + 0.35 * sway + 0.16 * blades * (0.3 + near), x, y);
    });
}

// The road winds from the bottom edge up to the village.
Point road_centre(double y) {
    const double t = (y - 127) / 73;
    return Point{148 + 52 * t * t - 6 * t, (t * t * 0.9 + t * 0.1) * 34 + 1.5};
}

void draw_road(Canvas& canvas) {
    fill_polygon(canvas, strip_outline(road_centre, 127, 200), [](int x, int y) {
        const Point c = road_centre(y);
        // Runs from -1 at the left edge to 1 at the right, so the ruts near 0.45 on both sides and
        // the verges beyond 0.85 narrow with the road.
        const double across = (x + 0.5 - c.x) / c.y;
        const double rut = std::abs(std::abs(across) - 0.45) < 0.1 ? 0.14 : 0.0;
        const double gravel = 0.12 * (lattice_unit(x, y, 91) - 0.5);
        const double verge = std::abs(across) > 0.85 ? 0.1 : 0.0;
        return ramp_index(kEarth, 0.68 + 0.1 * across - rut - verge + gravel, x, y);
    });
}

void draw_flowers(Canvas& canvas) {
    RandomState random{1234};
    for (int i = 0; i < 140; ++i) {
        const int x = random_between(random, 0, 319);
        const int y = random_between(random, 150, 199);
        const Point road = road_centre(y);
        // Keeps flowers 3 pixels clear of the road, so fewer than 140 may appear. A skipped one
        // does not draw its colour number, so reshaping the road also changes the flowers after
        // it.
        if (std::abs(x - road.x) < road.y + 3) {
            continue;
        }
        const Ramp ramp = random_unit(random) < 0.5 ? kPlaster : kRoofTile;
        set_pixel(canvas, x, y, ramp_index(ramp, 0.9, x, y));
    }
}

House day_house(double left, double ground, double width, double wall, double roof, double depth, int side,
                WallStyle walls, Ramp roof_ramp, bool chimney, std::uint32_t seed) {
    // The side chooses three of the light levels below, so a house turned the other way gets its
    // bright and dark faces exchanged.
    const bool side_sunny = side > 0;  // the sun stands to the right
    return House{left,
                 ground,
                 width,
                 wall,
                 roof,
                 depth,
                 side,
                 walls,
                 roof_ramp,
                 side_sunny ? 0.62 : 0.8,
                 side_sunny ? 0.88 : 0.42,
                 side_sunny ? 0.7 : 0.38,
                 0.25,
                 0.0,
                 chimney,
                 seed};
}

Tree day_tree(double x, double ground, double height, std::uint32_t seed) {
    return Tree{x, ground, height, 1.0, 0.5, seed};
}

}  // namespace

Picture day_scene() {
    Canvas canvas = blank_canvas(kSceneWidth, kSceneHeight);
    draw_sky(canvas);
    draw_land(canvas);

    // Far away on the middle hills: a few small houses and a row of poplars.
    for (int i = 0; i < 6; ++i) {
        // Each tree stands 3 rows below the ridge at its own column, 22 to 57 in steps of 7, so
        // its foot is set in the hill.
        draw_conifer(canvas, Tree{22.0 + i * 7, middle_ridge(22 + i * 7) + 3, 14, 1.0, 0.45,
                                  static_cast<std::uint32_t>(300 + i)});
    }
    draw_house(canvas, day_house(206, 113, 11, 6, 5, 8, 1, WallStyle::plaster, kRoofTile, false, 41));
    draw_house(canvas, day_house(222, 116, 9, 5, 4, 7, 1, WallStyle::plaster, kSlate, false, 42));
    draw_house(canvas, day_house(110, 117, 10, 6, 5, 7, -1, WallStyle::plaster, kRoofTile, false, 43));

    draw_road(canvas);
    draw_broadleaf_tree(canvas, day_tree(128, 132, 26, 501));
    draw_broadleaf_tree(canvas, day_tree(196, 134, 22, 502));
    // Each contact shadow is drawn just before its house, so that the house covers the part
    // beneath it.
    draw_contact_shadow(canvas, {103, 143}, 14, 0.22);
    draw_house(canvas, day_house(92, 142, 22, 13, 10, 20, 1, WallStyle::timbered, kRoofTile, false, 51));
    draw_contact_shadow(canvas, {172, 139}, 12, 0.22);
    draw_house(canvas, day_house(170, 138, 18, 11, 9, 16, -1, WallStyle::plaster, kSlate, true, 52));
    draw_broadleaf_tree(canvas, day_tree(20, 162, 46, 503));
    draw_contact_shadow(canvas, {58, 161}, 22, 0.22);
    draw_house(canvas, day_house(40, 160, 30, 18, 14, 26, 1, WallStyle::stone, kSlate, true, 53));
    draw_fence(canvas, {96, 176}, {140, 170}, 7, 7, 0.55);
    draw_contact_shadow(canvas, {252, 172}, 26, 0.22);
    draw_house(canvas, day_house(240, 171, 38, 23, 18, 30, -1, WallStyle::timbered, kRoofTile, true, 54));
    draw_broadleaf_tree(canvas, day_tree(300, 196, 70, 504));
    draw_flowers(canvas);

    // Takes the pixels out of the canvas, which must not be drawn on afterwards. Width and height
    // are those the canvas was made with, and cel_file_bytes throws if they disagree with the
    // pixel count.
    Picture picture{kSceneWidth, kSceneHeight, std::move(canvas.pixels), day_palette()};
    return picture;
}

}  // namespace vga400::pictures
