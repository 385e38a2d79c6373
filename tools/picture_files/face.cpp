/*
 * Draws on a slanted parallelogram: fill_face outlines the wanted part through face_point, then
 * turns each pixel centre back into (a, b) for the shader.
 */
#include "face.h"

#include <array>

namespace vga400::pictures {

Point face_point(const Face& face, double a, double b) {
    return Point{face.origin.x + a * face.along.x + b * face.up.x, face.origin.y + a * face.along.y + b * face.up.y};
}

void fill_face(Canvas& canvas, const Face& face, double a0, double b0, double a1, double b1, const FaceShader& shader) {
    const std::array<Point, 4> corners{face_point(face, a0, b0), face_point(face, a1, b0), face_point(face, a1, b1),
                                       face_point(face, a0, b1)};
    // Zero means along and up are parallel, so (a, b) cannot be solved for. With along (20, 0) and
    // up (0, -10) it is -200, and dx 5, dy -2.5 give a = b = 0.25.
    const double determinant = face.along.x * face.up.y - face.along.y * face.up.x;
    if (determinant == 0.0) {
        return;
    }
    fill_polygon(canvas, corners, [&](int x, int y) {
        const double dx = x + 0.5 - face.origin.x;
        const double dy = y + 0.5 - face.origin.y;
        const double a = (dx * face.up.y - dy * face.up.x) / determinant;
        const double b = (face.along.x * dy - face.along.y * dx) / determinant;
        return shader(a, b, x, y);
    });
}

}  // namespace vga400::pictures
