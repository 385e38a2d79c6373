/*
 * Builds the day and dusk colours for one shared set of ramps, painting each ramp from a few
 * stops. The ramps lie end to end over entries 0..255, so no call overwrites another's entries and
 * their order is free. A ramp added to one function needs a call in the other too, or its entries
 * keep their initial value there.
 */
#include "village_palette.h"

namespace vga400::pictures {

using namespace village;

Palette day_palette() {
    Palette p{};
    // Entry 0 is black here and at dusk. The 16 entries stand 1/15 apart, so entry 1 gets 38/15,
    // 38/15 and 42/15, which round to 3, 3, 3.
    paint_ramp(p, kShadow, {{0, 0, 0, 0}, {1, 38, 38, 42}});
    paint_ramp(p, kSky, {{0, 8, 18, 44}, {0.45, 22, 36, 58}, {0.8, 40, 50, 62}, {1, 56, 58, 60}});
    paint_ramp(p, kCloud, {{0, 30, 34, 44}, {0.6, 50, 52, 58}, {1, 63, 63, 63}});
    paint_ramp(p, kFarHills, {{0, 8, 18, 20}, {0.6, 24, 36, 38}, {1, 38, 48, 50}});
    paint_ramp(p, kGrass, {{0, 3, 10, 2}, {0.45, 16, 32, 8}, {0.8, 32, 46, 12}, {1, 46, 54, 22}});
    paint_ramp(p, kFoliage, {{0, 1, 7, 3}, {0.5, 11, 26, 8}, {1, 34, 46, 14}});
    paint_ramp(p, kWood, {{0, 6, 3, 1}, {0.5, 26, 16, 8}, {1, 48, 36, 22}});
    paint_ramp(p, kPlaster, {{0, 18, 16, 14}, {0.5, 42, 38, 31}, {1, 63, 60, 52}});
    paint_ramp(p, kStone, {{0, 10, 10, 11}, {0.5, 30, 28, 26}, {1, 52, 50, 46}});
    paint_ramp(p, kRoofTile, {{0, 12, 3, 2}, {0.5, 38, 12, 6}, {1, 60, 32, 20}});
    paint_ramp(p, kSlate, {{0, 5, 7, 11}, {0.5, 20, 25, 33}, {1, 40, 45, 53}});
    paint_ramp(p, kEarth, {{0, 12, 9, 5}, {0.5, 35, 28, 18}, {1, 56, 50, 38}});
    paint_ramp(p, kGlass, {{0, 3, 6, 12}, {0.5, 18, 28, 40}, {1, 48, 56, 62}});
    paint_ramp(p, kLight, {{0, 56, 46, 26}, {0.5, 63, 58, 40}, {1, 63, 63, 58}});
    return p;
}

Palette dusk_palette() {
    Palette p{};
    paint_ramp(p, kShadow, {{0, 0, 0, 0}, {1, 20, 18, 28}});
    // The stops crowd towards the horizon end, where the colour turns from violet through red to
    // orange.
    paint_ramp(p, kSky, {{0, 3, 3, 14}, {0.35, 10, 9, 30}, {0.6, 28, 15, 36}, {0.82, 50, 24, 30}, {1, 62, 42, 20}});
    paint_ramp(p, kCloud, {{0, 9, 7, 18}, {0.5, 30, 18, 34}, {1, 60, 40, 38}});
    paint_ramp(p, kFarHills, {{0, 3, 3, 11}, {0.6, 10, 9, 22}, {1, 18, 14, 30}});
    paint_ramp(p, kGrass, {{0, 1, 3, 4}, {0.5, 6, 13, 11}, {1, 16, 24, 15}});
    paint_ramp(p, kFoliage, {{0, 0, 2, 3}, {0.5, 4, 10, 9}, {1, 12, 20, 13}});
    paint_ramp(p, kWood, {{0, 3, 2, 2}, {0.5, 12, 8, 8}, {1, 26, 17, 14}});
    paint_ramp(p, kPlaster, {{0, 7, 7, 13}, {0.5, 18, 18, 28}, {1, 36, 34, 44}});
    paint_ramp(p, kStone, {{0, 5, 5, 9}, {0.5, 15, 15, 23}, {1, 30, 30, 38}});
    paint_ramp(p, kRoofTile, {{0, 5, 2, 4}, {0.5, 18, 8, 12}, {1, 34, 17, 20}});
    paint_ramp(p, kSlate, {{0, 3, 3, 8}, {0.5, 10, 12, 20}, {1, 22, 24, 34}});
    paint_ramp(p, kEarth, {{0, 4, 4, 7}, {0.5, 14, 13, 18}, {1, 28, 26, 30}});
    // The same index changes its meaning with the palette: entry 229, a third of the way up, is a
    // dull blue (13, 21, 31) by day and amber (29, 15, 4) here.
    paint_ramp(p, kGlass, {{0, 6, 4, 4}, {0.35, 30, 16, 4}, {0.7, 54, 38, 10}, {1, 63, 58, 34}});
    paint_ramp(p, kLight, {{0, 38, 38, 36}, {0.5, 56, 56, 50}, {1, 63, 63, 60}});
    return p;
}

}  // namespace vga400::pictures
