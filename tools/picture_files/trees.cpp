/*
 * Draws two kinds of tree from a foot point, a height and a seed, the trunk first and then
 * overlapping foliage shapes. The shapes scale with the tree's height. Each foliage pixel adds
 * shading by position and a noise term to the tree's brightness, and ramp_index clamps and dithers
 * the sum into a palette entry.
 */
#include "trees.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "noise.h"
#include "village_palette.h"
#include "village_parts.h"

namespace vga400::pictures {

using namespace village;

void draw_broadleaf_tree(Canvas& canvas, const Tree& tree) {
    RandomState random{tree.seed};
    const double crown_radius = tree.height * 0.36;
    // The radius is in columns, so it is divided by kPixelAspect for rows, which puts the crown
    // circle's top at the tree's full height. A height of 60 gives a radius of 21.6 columns or 18
    // rows, and a centre 42 rows above the ground.
    const Point crown{tree.x, tree.ground - tree.height + crown_radius / kPixelAspect};
    const double trunk_half = std::max(1.0, tree.height * 0.05);
    fill_rect(canvas, static_cast<int>(std::lround(tree.x - trunk_half)), static_cast<int>(crown.y),
              static_cast<int>(std::lround(tree.x + trunk_half)), static_cast<int>(std::lround(tree.ground)),
              [&](int x, int y) {
                  // The product is positive on the side the light comes from, whichever sign
                  // light_from has.
                  const double lit = (x + 0.5 - tree.x) * tree.light_from > 0 ? 0.45 : 0.2;
                  return ramp_index(kWood, lit + 0.1 * (lattice_unit(x, y, tree.seed) - 0.5), x, y);
              });

    struct Blob {
        Point centre;
        double radius;
    };
    std::vector<Blob> blobs;
    const int count = 7 + random_between(random, 0, 4);
    for (int i = 0; i < count; ++i) {
        // Separate statements fix the order of the random draws; swapping them would change the
        // shape a seed gives.
        const double angle_x = random_unit(random) * 2 - 1;
        const double angle_y = random_unit(random) * 2 - 1;
        const double radius = crown_radius * (0.45 + 0.25 * random_unit(random));
        blobs.push_back(
            {{crown.x + angle_x * crown_radius * 0.55, crown.y + angle_y * crown_radius * 0.45 / kPixelAspect},
             radius});
    }
    // Higher blobs behind lower ones, so that the crown's bottom overlaps.
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.centre.y < b.centre.y; });
    // With light_from at -1 or +1, (0.6, -0.8) has length 1, so facing stays within -1..1 inside a
    // blob. The y part is negative because rows count downwards and the light comes from above.
    const double light_x = tree.light_from * 0.6;
    const double light_y = -0.8;
    for (const Blob& blob : blobs) {
        fill_ellipse(canvas, blob.centre, blob.radius, blob.radius / kPixelAspect, [&](int x, int y) {
            const double nx = (x + 0.5 - blob.centre.x) / blob.radius;
            const double ny = (y + 0.5 - blob.centre.y) / (blob.radius / kPixelAspect);
            const double facing = nx * light_x + ny * light_y;
            // Measured from the crown's centre, not the blob's, so that the separate blobs shade
            // together as one round mass.
            const double whole = (crown.y - (y + 0.5)) / (crown_radius * 1.6) +
                                 (x + 0.5 - crown.x) * tree.light_from / (crown_radius * 3);
            const double leaves = value_noise(x / 2.2, y / 1.8, tree.seed + 5) - 0.5;
            return ramp_index(kFoliage, tree.brightness + 0.22 * facing + 0.25 * whole + 0.3 * leaves, x, y);
        });
    }
}

void draw_conifer(Canvas& canvas, const Tree& tree) {
    const double trunk_half = std::max(1.0, tree.height * 0.04);
    fill_rect(canvas, static_cast<int>(std::lround(tree.x - trunk_half)),
              static_cast<int>(tree.ground - tree.height * 0.2), static_cast<int>(std::lround(tree.x + trunk_half)),
              static_cast<int>(tree.ground), [&](int x, int y) { return ramp_index(kWood, 0.22, x, y); });
    const int layers = 5;
    const double top = tree.ground - tree.height;
    for (int layer = 0; layer < layers; ++layer) {
        const double t = static_cast<double>(layer + 1) / layers;
        // Tiers overlap: each starts 0.16 of the height below the last, while the first already
        // reaches down to 0.344 and the second to 0.468. Going downwards, each new tip is painted
        // over the tier above.
        const double layer_top = top + tree.height * 0.16 * layer;
        const double layer_bottom = top + tree.height * (0.22 + 0.62 * t);
        const double half = tree.height * (0.12 + 0.16 * t);
        // The third point is raised by 0.05 of the height, which notches the lower edge and lets
        // the branch ends hang.
        const std::array<Point, 4> shape{Point{tree.x, layer_top}, Point{tree.x + half, layer_bottom},
                                         Point{tree.x, layer_bottom - tree.height * 0.05},
                                         Point{tree.x - half, layer_bottom}};
        fill_polygon(canvas, shape, [&](int x, int y) {
            const double across = (x + 0.5 - tree.x) / half;
            // Runs from 0 at the tip to 1 at the lower edge, so a tier darkens downwards and the
            // next one's lighter tip stands out against it.
            const double down = (y + 0.5 - layer_top) / (layer_bottom - layer_top);
            const double needles = value_noise(x / 1.6, y / 1.3, tree.seed) - 0.5;
            return ramp_index(kFoliage, tree.brightness + 0.2 * across * tree.light_from - 0.2 * down + 0.3 * needles,
                              x, y);
        });
    }
}

}  // namespace vga400::pictures
