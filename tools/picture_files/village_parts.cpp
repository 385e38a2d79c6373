/*
 * Helpers for the village scenes: a distance measure, a road outline and two small painted
 * details. Positions are in pixels with rows growing downwards. The painted parts pass a colour
 * function to the canvas fills, which gets its palette entry from ramp_index.
 */
#include "village_parts.h"

#include <array>
#include <cmath>

#include "noise.h"
#include "village_palette.h"

namespace vga400::pictures {

using namespace village;

double screen_distance(Point p, int x, int y) {
    const double dx = x + 0.5 - p.x;
    // Rows are stretched to column units, so equal distances look round on the screen: 4.5 rows
    // count as 5.4 columns.
    const double dy = (y + 0.5 - p.y) * kPixelAspect;
    return std::sqrt(dx * dx + dy * dy);
}

std::vector<Point> strip_outline(const std::function<Point(double y)>& centre, int top, int bottom) {
    std::vector<Point> outline;
    for (int y = top; y <= bottom; ++y) {
        // The left edge runs down and the right edge back up, so the outline does not cross
        // itself. centre is called twice for each row and must give the same answer both times;
        // top below bottom yields no points.
        const Point c = centre(y);
        outline.push_back({c.x - c.y, static_cast<double>(y)});
    }
    for (int y = bottom; y >= top; --y) {
        const Point c = centre(y);
        outline.push_back({c.x + c.y, static_cast<double>(y)});
    }
    return outline;
}

void draw_contact_shadow(Canvas& canvas, Point centre, double radius, double level) {
    // Takes its shades from the grass ramp, so the patch follows the grass colours in either
    // palette.
    fill_ellipse(canvas, centre, radius, radius / 4,
                 [=](int x, int y) { return ramp_index(kGrass, level + 0.08 * (lattice_unit(x, y, 5) - 0.5), x, y); });
}

void draw_fence(Canvas& canvas, Point from, Point to, double height, int posts, double light) {
    const auto wood = [light](int x, int y) { return ramp_index(kWood, light, x, y); };
    const auto dark_wood = [light](int x, int y) { return ramp_index(kWood, light * 0.6, x, y); };
    for (double rail : {0.35, 0.75}) {
        const std::array<Point, 4> bar{Point{from.x, from.y - height * rail}, Point{to.x, to.y - height * rail},
                                       Point{to.x, to.y - height * rail + 1.1},
                                       Point{from.x, from.y - height * rail + 1.1}};
        fill_polygon(canvas, bar, wood);
    }
    // Posts come after the rails and so stand in front of them. They include both ends, five posts
    // falling at 0, 0.25, 0.5, 0.75 and 1; a single post stands at `from`, which also avoids
    // dividing by zero.
    for (int i = 0; i < posts; ++i) {
        const double t = posts == 1 ? 0 : static_cast<double>(i) / (posts - 1);
        const double x = from.x + (to.x - from.x) * t;
        const double y = from.y + (to.y - from.y) * t;
        fill_rect(canvas, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y - height)),
                  static_cast<int>(std::lround(x)) + 1, static_cast<int>(std::lround(y)) + 1, dark_wood);
    }
}

}  // namespace vga400::pictures
