/*
 * Paints a moonlit village by a lake, back to front: each step overwrites what it covers on one
 * shared canvas, so the order of calls in dusk_scene is the depth order. Areas are filled through
 * small shaders that turn a pixel's place into a light level, and ramp_index turns that level into
 * a palette index. The sky and shore formulas are shared, so the stars, lake and reeds follow any
 * change to them. Random choices use fixed seeds.
 */
#include <algorithm>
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

constexpr Point kMoon{58, 32};
constexpr double kMoonRadius = 12;
constexpr double kWaterLine = 131;
constexpr double kHorizon = 131;

// The level grows with the square of the height value, so the sky stays dark for long and
// brightens toward the horizon: before the halo, row 0 gives 0.02, row 80 about 0.37 and row 131
// and below 0.97. The halo adds 0.22 at the moon's centre and half of that 24 units away.
double sky_level(int x, int y) {
    const double height = std::clamp(y / kHorizon, 0.0, 1.0);
    const double halo = screen_distance(kMoon, x, y) / 24;
    return 0.02 + 0.95 * height * height + 0.22 / (1 + halo * halo);
}

// A cloud shows where this is positive. The noise is stretched sideways, and band is 1 at row 84,
// 0 at rows 68 and 100 and negative beyond. At row 84 noise above 0.4 is enough; 48 rows away it
// would have to pass 1.0, which it cannot, so no streak lies outside rows 36 to 132.
double streak_density(double x, double y) {
    const double band = 1.0 - std::abs(y - 84) / 16;
    return fractal_noise(x / 70, y / 4, 3, 808) - 0.6 + 0.2 * band;
}

void draw_sky(Canvas& canvas) {
    fill_rect(canvas, 0, 0, canvas.width, canvas.height, [](int x, int y) {
        const double streak = streak_density(x, y);
        if (streak > 0) {
            // Thin clouds lit from below by the set sun.
            const double underside = streak - streak_density(x, y + 2);
            return ramp_index(kCloud, 0.45 + 0.35 * (y / 100.0) + 3.0 * streak - 2.5 * underside, x, y);
        }
        return ramp_index(kSky, sky_level(x, y), x, y);
    });
}

void draw_stars(Canvas& canvas) {
    RandomState random{2024};
    for (int i = 0; i < 150; ++i) {
        const int x = random_between(random, 0, canvas.width - 1);
        const int y = random_between(random, 0, 80);
        const double brightness = random_unit(random);
        // Rows down to 40 are not thinned, lower ones are: at row 60 a star stays when the draw is
        // at least about 0.44, some 56 times in 100. That draw happens only when the first two
        // tests let the star through, so moving the moon or changing the sky also shifts the later
        // stars.
        if (screen_distance(kMoon, x, y) < kMoonRadius + 10 || sky_level(x, y) > 0.45 ||
            y > 40 + 45 * random_unit(random)) {
            continue;
        }
        set_pixel(canvas, x, y, ramp_index(brightness > 0.5 ? kLight : kCloud, 0.25 + 0.6 * brightness, x, y));
        if (brightness > 0.93 && x > 0 && x + 1 < canvas.width && y > 0) {
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                set_pixel(canvas, x + dx, y + dy, ramp_index(kCloud, 0.45, x + dx, y + dy));
            }
        }
    }
}

void draw_moon(Canvas& canvas) {
    fill_ellipse(canvas, kMoon, kMoonRadius, kMoonRadius / kPixelAspect, [](int x, int y) {
        // Only noise below 0.42 darkens the disc, as min cuts off the rest: 0.2 gives seas of -0.3
        // and takes 0.13 off the level, while 0.6 takes nothing.
        const double seas = value_noise(x / 4.0, y / 3.5, 61) - 0.5;
        const double edge = screen_distance(kMoon, x, y) / kMoonRadius;
        return ramp_index(kLight, 0.85 - 0.35 * edge * edge + 0.6 * std::min(0.0, seas + 0.08), x, y);
    });
}

// Noise stays within 0 to 1, so the far ridge keeps to rows 72 to 128 and the near one to rows 101
// to 131: neither top edge drops below the horizon, where the ground takes over.
double far_ridge(int x) { return 100 + 56 * (fractal_noise(x / 60.0, 2.5, 3, 71) - 0.5); }
double near_ridge(int x) { return 116 + 30 * (fractal_noise(x / 38.0, 5.5, 3, 73) - 0.5); }

// The church hill on the right, and the level shore and meadow elsewhere.
double ground_top(int x) {
    // A parabola reaching 92 pixels to each side of column 258 and 44 rows high: the crest is at
    // row 87, and column 212 gives t = -0.5, a hill of 33 and row 98.
    const double t = (x - 258) / 92.0;
    const double hill = std::abs(t) < 1 ? 44 * (1 - t * t) : 0;
    return kHorizon - hill;
}

void draw_land(Canvas& canvas) {
    fill_below(canvas, far_ridge, [](int x, int y) {
        const double down = (y - far_ridge(x)) / 30;
        return ramp_index(kFarHills, 0.8 - 0.25 * down, x, y);
    });
    fill_below(canvas, near_ridge, [](int x, int y) {
        const double woods = fractal_noise(x / 7.0, y / 4.0, 2, 75) - 0.5;
        return ramp_index(kFarHills, 0.42 + 0.3 * woods - 0.1 * (y - near_ridge(x)) / 20, x, y);
    });
    fill_below(canvas, ground_top, [](int x, int y) {
        const double t = (x - 258) / 92.0;
        const double moonlit = t > -1 && t < 0 ? 0.7 * -t * (1 + t) : 0.0;
        const double near = (y - 100) / 100.0;
        const double sway = fractal_noise(x / 30.0, y / 10.0, 3, 79) - 0.5;
        // Halving y as an integer gives two rows one value, so the grain is one pixel wide and two
        // tall.
        const double blades = lattice_unit(x, y / 2, 80) - 0.5;
        return ramp_index(kGrass, 0.62 + moonlit - 0.45 * near + 0.35 * sway + 0.12 * blades, x, y);
    });
}

double shore(double x) {
    // Half an ellipse centred on column 66: the edge lies at row 161 there and is back at the
    // water line at column 188, which is where draw_lake closes its outline. The test on t also
    // keeps the square root off negative numbers.
    const double t = (x - 66) / 122;
    return std::abs(t) < 1 ? kWaterLine + 30 * std::sqrt(1 - t * t) : kWaterLine;
}

// The lake mirrors the sky and the moon, broken up by ripples.
void draw_lake(Canvas& canvas) {
    std::vector<Point> outline{{-1, kWaterLine}};
    for (int x = -1; x <= 188; x += 2) {
        outline.push_back({static_cast<double>(x), shore(x) + 3 * (value_noise(x / 9.0, 0, 83) - 0.5)});
    }
    outline.push_back({188, kWaterLine});
    fill_polygon(canvas, outline, [](int x, int y) {
        const double depth = (y + 0.5 - kWaterLine);
        const double ripple = value_noise(x / 14.0, y / 0.9, 85) - 0.5;
        // Each row down moves 2.2 rows up the sky, so the reflection is squeezed: row 131 has
        // depth 0.5 and reads sky row 127, row 160 has depth 29.5 and reads row 64. Clouds and
        // hills are not mirrored, as only sky_level is asked.
        const int mirrored = static_cast<int>(kWaterLine - depth * 2.2 - 2);
        // The ripple pushes the moon's strip up to 5 pixels sideways and breaks it where it falls
        // to -0.12 or less; the strip also narrows going down.
        const bool moon_path = std::abs(x + 0.5 - kMoon.x + ripple * 10) < 6 - depth * 0.08 && ripple > -0.12;
        if (moon_path) {
            return ramp_index(kLight, 0.1 + 0.5 * ripple + 0.2, x, y);
        }
        const double level = sky_level(x, std::max(mirrored, 0)) * 0.85 + 0.35 * ripple - 0.05;
        return ramp_index(kSky, level, x, y);
    });
}

void draw_reeds(Canvas& canvas) {
    RandomState random{99};
    for (int i = 0; i < 60; ++i) {
        const int x = random_between(random, 2, 186);
        const double base = shore(x) + 1;
        const int height = random_between(random, 3, 8);
        for (int k = 0; k < height; ++k) {
            const int y = static_cast<int>(base) - k;
            set_pixel(canvas, x, y, ramp_index(kFoliage, 0.3, x, y));
        }
    }
}

void draw_boat(Canvas& canvas) {
    const std::array<Point, 4> hull{Point{88, 144}, Point{112, 144}, Point{107, 148}, Point{92, 148}};
    fill_polygon(canvas, hull, [](int x, int y) { return ramp_index(kWood, 0.5 - (y - 144) * 0.08, x, y); });
    fill_rect(canvas, 98, 139, 100, 144, [](int x, int y) { return ramp_index(kShadow, 0.2, x, y); });
}

void draw_church(Canvas& canvas) {
    for (int i = 0; i < 5; ++i) {
        draw_conifer(canvas, Tree{278.0 + i * 9, 96.0 + i * 2, 20.0 + (i % 2) * 5, -1, 0.35,
                                  static_cast<std::uint32_t>(700 + i)});
    }
    draw_house(canvas,
               House{252, 96, 15, 12, 9, 24, 1, WallStyle::stone, kSlate, 0.5, 0.35, 0.3, 0.05, 1.0, false, 60});
    // The tower in front of the nave, with its spire.
    const int left = 238;
    const int right = 252;
    const int top = 62;
    const int ground = 99;
    fill_rect(canvas, left, top, right, ground, [&](int x, int y) {
        const bool moonlit = x < (left + right) / 2;
        const double row = (ground - y) / 3.0;
        const bool joint = row - std::floor(row) < 0.3;
        return ramp_index(kStone, (moonlit ? 0.6 : 0.35) - (joint ? 0.15 : 0.0), x, y);
    });
    // The 68 in the shader is top + 6 written out, as the lambda captures nothing; if the tower
    // moves up or down, both must change.
    fill_rect(canvas, left + 4, top + 6, right - 4, top + 14,
              [](int x, int y) { return ramp_index(kGlass, 0.75 - (y - 68) * 0.04, x, y); });
    fill_rect(canvas, left - 1, top - 2, right + 1, top, [](int x, int y) { return ramp_index(kStone, 0.5, x, y); });
    const std::array<Point, 3> spire{Point{left - 1.0, static_cast<double>(top - 2)},
                                     Point{right + 1.0, static_cast<double>(top - 2)},
                                     Point{(left + right) / 2.0, static_cast<double>(top - 30)}};
    fill_polygon(canvas, spire, [&](int x, int y) {
        const bool moonlit = x < (left + right) / 2;
        return ramp_index(kSlate, (moonlit ? 0.55 : 0.25) + 0.05 * ((y % 3) == 0), x, y);
    });
}

House dusk_house(double left, double ground, double width, double wall, double roof, double depth, int side,
                 WallStyle walls, Ramp roof_ramp, bool chimney, std::uint32_t seed) {
    const bool side_moonlit = side < 0;  // the moon stands to the left
    return House{left,
                 ground,
                 width,
                 wall,
                 roof,
                 depth,
                 side,
                 walls,
                 roof_ramp,
                 0.55,
                 side_moonlit ? 0.72 : 0.3,
                 side_moonlit ? 0.62 : 0.3,
                 0.06,
                 0.7,
                 chimney,
                 seed};
}

// The result is not a place in the picture: x is the centre column and y a width that draw_path
// divides by. From row 128 to row 200 the centre goes from 210 to 244 and the width from 2 to 22,
// so it is never zero there; row 164 gives 218.5 and 7.
Point path_centre(double y) {
    const double t = (y - 128) / 72;
    return Point{210 + 34 * t * t, 2 + 20 * t * t};
}

void draw_path(Canvas& canvas) {
    fill_polygon(canvas, strip_outline(path_centre, 128, 200), [](int x, int y) {
        const Point c = path_centre(y);
        const double across = (x + 0.5 - c.x) / c.y;
        const double gravel = 0.12 * (lattice_unit(x, y, 93) - 0.5);
        return ramp_index(kEarth, 0.5 - 0.15 * across - 0.2 * (y - 128) / 72 + gravel, x, y);
    });
}

void draw_lamp(Canvas& canvas, Point foot) {
    fill_ellipse(canvas, {foot.x, foot.y - 26}, 10, 10 / kPixelAspect, [&](int x, int y) {
        const double glow = 1 - screen_distance({foot.x, foot.y - 26}, x, y) / 10;
        // From 4.5 units outward the glow is 0.55 or less and the pixel already there is returned,
        // so the background must be on the canvas before the lamp is drawn.
        const std::uint8_t behind = pixel_at(canvas, x, y);
        return glow > 0.55 ? ramp_index(kGlass, 0.2 + glow * 0.5, x, y) : behind;
    });
    fill_rect(canvas, static_cast<int>(foot.x), static_cast<int>(foot.y - 24), static_cast<int>(foot.x) + 1,
              static_cast<int>(foot.y), [](int x, int y) { return ramp_index(kShadow, 0.15, x, y); });
    fill_rect(canvas, static_cast<int>(foot.x) - 1, static_cast<int>(foot.y - 29), static_cast<int>(foot.x) + 2,
              static_cast<int>(foot.y - 24), [](int x, int y) { return ramp_index(kGlass, 1.0, x, y); });
    fill_rect(canvas, static_cast<int>(foot.x) - 2, static_cast<int>(foot.y - 30), static_cast<int>(foot.x) + 3,
              static_cast<int>(foot.y - 29), [](int x, int y) { return ramp_index(kShadow, 0.2, x, y); });
}

Tree dusk_tree(double x, double ground, double height, double brightness, std::uint32_t seed) {
    return Tree{x, ground, height, -1.0, brightness, seed};
}

}  // namespace

Picture dusk_scene() {
    Canvas canvas = blank_canvas(kSceneWidth, kSceneHeight);
    draw_sky(canvas);
    draw_stars(canvas);
    draw_moon(canvas);
    draw_land(canvas);
    draw_lake(canvas);
    draw_reeds(canvas);
    draw_boat(canvas);

    draw_church(canvas);
    // Houses go from the highest ground line to the lowest, 108 to 138, so nearer ones cover
    // farther ones.
    draw_house(canvas, dusk_house(214, 108, 14, 9, 7, 12, -1, WallStyle::plaster, kRoofTile, true, 61));
    draw_house(canvas, dusk_house(284, 112, 16, 10, 8, 14, 1, WallStyle::plaster, kRoofTile, false, 62));
    draw_broadleaf_tree(canvas, dusk_tree(196, 124, 24, 0.4, 601));
    draw_house(canvas, dusk_house(230, 124, 20, 12, 9, 16, -1, WallStyle::timbered, kSlate, true, 63));
    draw_house(canvas, dusk_house(176, 134, 18, 11, 9, 16, -1, WallStyle::stone, kRoofTile, false, 64));
    draw_house(canvas, dusk_house(272, 138, 26, 15, 12, 20, 1, WallStyle::plaster, kSlate, true, 65));
    draw_path(canvas);
    draw_fence(canvas, {256, 186}, {300, 176}, 8, 6, 0.35);
    draw_lamp(canvas, {238, 168});
    draw_broadleaf_tree(canvas, dusk_tree(16, 180, 80, 0.28, 602));
    draw_conifer(canvas, dusk_tree(306, 198, 60, 0.3, 603));

    return Picture{kSceneWidth, kSceneHeight, std::move(canvas.pixels), dusk_palette()};
}

}  // namespace vga400::pictures
