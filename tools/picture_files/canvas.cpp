/*
 * Rasterises shapes into a canvas of palette indices. Polygons and ellipses are cut into one
 * horizontal span per pixel row, while rectangles and fill_below visit their pixels directly; all
 * of them paint through put, which asks the shader for each pixel's index. Nothing is blended, so
 * a later shape replaces what lies under it.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace vga400::pictures {

namespace {

bool on_canvas(const Canvas& canvas, int x, int y) { return x >= 0 && y >= 0 && x < canvas.width && y < canvas.height; }

void put(Canvas& canvas, int x, int y, const Shader& shader) {
    // Tested here as well as in set_pixel, so that the shader is not run for a pixel off the
    // canvas.
    if (on_canvas(canvas, x, y)) {
        set_pixel(canvas, x, y, shader(x, y));
    }
}

// Pixels of row y whose centres lie in [from, to).
void fill_span(Canvas& canvas, int y, double from, double to, const Shader& shader) {
    // Pixel x has its centre at x + 0.5, hence the shift by half. From 2.3 to 5.5 gives first = 2
    // and end = 5, so pixels 2, 3 and 4. Spans that share an end neither overlap nor leave a gap.
    const int first = std::max(0, static_cast<int>(std::ceil(from - 0.5)));
    const int end = std::min(canvas.width, static_cast<int>(std::ceil(to - 0.5)));
    for (int x = first; x < end; ++x) {
        put(canvas, x, y, shader);
    }
}

}  // namespace

void set_pixel(Canvas& canvas, int x, int y, std::uint8_t index) {
    if (on_canvas(canvas, x, y)) {
        canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x] = index;
    }
}

Canvas blank_canvas(int width, int height) {
    return Canvas{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0)};
}

std::uint8_t pixel_at(const Canvas& canvas, int x, int y) {
    // Positions outside take the nearest edge pixel. The canvas must be at least 1 by 1 for the
    // clamp to have a valid range.
    x = std::clamp(x, 0, canvas.width - 1);
    y = std::clamp(y, 0, canvas.height - 1);
    return canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x];
}

void fill_rect(Canvas& canvas, int left, int top, int right, int bottom, const Shader& shader) {
    // Right and bottom are excluded: left 2 and right 5 cover columns 2, 3 and 4.
    for (int y = std::max(top, 0); y < std::min(bottom, canvas.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, canvas.width); ++x) {
            put(canvas, x, y, shader);
        }
    }
}

void fill_polygon(Canvas& canvas, std::span<const Point> corners, const Shader& shader) {
    if (corners.size() < 3) {
        return;
    }
    double top = corners[0].y;
    double bottom = corners[0].y;
    for (const Point& corner : corners) {
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    const int first_row = std::max(0, static_cast<int>(std::floor(top)));
    const int last_row = std::min(canvas.height - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<double> crossings;
    for (int y = first_row; y <= last_row; ++y) {
        const double centre = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point& a = corners[i];
            const Point& b = corners[(i + 1) % corners.size()];
            // Counting an end on the centre line as above it makes a corner shared by two edges
            // count once when the outline passes through. Horizontal edges fail the test, so the
            // division by b.y - a.y is never by zero.
            if ((a.y <= centre) != (b.y <= centre)) {
                // The edge from (0, 0) to (10, 5) meets row 2, whose centre is 2.5, at x = 5.
                crossings.push_back(a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        // Once sorted, each pair of crossings bounds an inside stretch, so areas an outline
        // encloses twice stay unpainted.
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            fill_span(canvas, y, crossings[i], crossings[i + 1], shader);
        }
    }
}

void fill_ellipse(Canvas& canvas, Point centre, double radius_x, double radius_y, const Shader& shader) {
    const int first_row = std::max(0, static_cast<int>(std::floor(centre.y - radius_y)));
    const int last_row = std::min(canvas.height - 1, static_cast<int>(std::ceil(centre.y + radius_y)));
    for (int y = first_row; y <= last_row; ++y) {
        const double dy = (y + 0.5 - centre.y) / radius_y;
        // Skips rows whose centre is outside the ellipse, which also keeps the square root below
        // from a negative value.
        if (dy * dy >= 1.0) {
            continue;
        }
        // With dy = 0.6 the half width is 0.8 of radius_x.
        const double half = radius_x * std::sqrt(1.0 - dy * dy);
        fill_span(canvas, y, centre.x - half, centre.x + half, shader);
    }
}

void fill_below(Canvas& canvas, const std::function<double(int x)>& edge, const Shader& shader) {
    for (int x = 0; x < canvas.width; ++x) {
        const int first = std::max(0, static_cast<int>(std::ceil(edge(x) - 0.5)));
        for (int y = first; y < canvas.height; ++y) {
            put(canvas, x, y, shader);
        }
    }
}

}  // namespace vga400::pictures
