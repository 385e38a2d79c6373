#pragma once

#include "picture.h"

namespace vga400::pictures {

inline constexpr int kSceneWidth = 320;
inline constexpr int kSceneHeight = 200;

// The village by day, in its own palette.
Picture day_scene();
// Another view of the village at dusk: moon, stars, lit windows.
Picture dusk_scene();
// A colour scale picture, larger than the part of a page it is shown on.
Picture scale_picture();

}  // namespace vga400::pictures
