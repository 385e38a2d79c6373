#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vga400::pictures {

struct Point {
    double x;
    double y;
};

// The picture being drawn: palette indices, rows top to bottom.
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Gives the colour index of a pixel that a shape covers.
using Shader = std::function<std::uint8_t(int x, int y)>;

Canvas blank_canvas(int width, int height);

std::uint8_t pixel_at(const Canvas& canvas, int x, int y);

// Sets one pixel; a pixel off the canvas is left out.
void set_pixel(Canvas& canvas, int x, int y, std::uint8_t index);

// Every shape covers the pixels whose centres lie inside it; all are clipped
// to the canvas.
void fill_rect(Canvas& canvas, int left, int top, int right, int bottom, const Shader& shader);
void fill_polygon(Canvas& canvas, std::span<const Point> corners, const Shader& shader);
void fill_ellipse(Canvas& canvas, Point centre, double radius_x, double radius_y, const Shader& shader);
// Fills each column from the edge's height down to the bottom of the canvas.
void fill_below(Canvas& canvas, const std::function<double(int x)>& edge, const Shader& shader);

}  // namespace vga400::pictures
