#pragma once

#include <functional>
#include <vector>

#include "canvas.h"

namespace vga400::pictures {

// The pictures are shown with each row 1.2 times as tall as a column is wide
// (320 x 200 on a 4:3 screen); round shapes are drawn squashed by that much.
inline constexpr double kPixelAspect = 1.2;

// The distance on the screen from p to the centre of pixel (x, y), in columns.
double screen_distance(Point p, int x, int y);

// The outline of a strip (a road or path) from row `top` down to row `bottom`
// and back up, where centre(y) gives the strip's middle as x and its half width as y.
std::vector<Point> strip_outline(const std::function<Point(double y)>& centre, int top, int bottom);

// The darker patch of grass at the foot of a house or tree.
void draw_contact_shadow(Canvas& canvas, Point centre, double radius, double level);

// A wooden fence of posts and two rails between two ground points.
void draw_fence(Canvas& canvas, Point from, Point to, double height, int posts, double light);

}  // namespace vga400::pictures
