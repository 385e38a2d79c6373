#pragma once

#include <cstdint>
#include <functional>

#include "canvas.h"

namespace vga400::pictures {

// A flat parallelogram in the picture, such as a wall or a roof plane seen at
// an angle: the point at (a, b) is origin + a * along + b * up.
struct Face {
    Point origin;
    Point along;
    Point up;
};

// Colours a pixel from its place (a, b) on the face.
using FaceShader = std::function<std::uint8_t(double a, double b, int x, int y)>;

Point face_point(const Face& face, double a, double b);

// Fills the part a0..a1, b0..b1 of the face.
void fill_face(Canvas& canvas, const Face& face, double a0, double b0, double a1, double b1, const FaceShader& shader);

}  // namespace vga400::pictures
