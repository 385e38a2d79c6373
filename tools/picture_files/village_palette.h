#pragma once

#include "picture.h"
#include "ramps.h"

namespace vga400::pictures {

// Both village pictures share one palette layout, each ramp a material from
// dark to light; only the colours differ between day and dusk. A picture shown
// in the other picture's palette therefore still reads as the same scene.
namespace village {
inline constexpr Ramp kShadow{0, 16};
inline constexpr Ramp kSky{16, 32};  // zenith (0) to horizon (1)
inline constexpr Ramp kCloud{48, 16};
inline constexpr Ramp kFarHills{64, 16};
inline constexpr Ramp kGrass{80, 32};
inline constexpr Ramp kFoliage{112, 16};
inline constexpr Ramp kWood{128, 16};
inline constexpr Ramp kPlaster{144, 16};
inline constexpr Ramp kStone{160, 16};
inline constexpr Ramp kRoofTile{176, 16};
inline constexpr Ramp kSlate{192, 16};
inline constexpr Ramp kEarth{208, 16};
inline constexpr Ramp kGlass{224, 16};  // dark pane (0) to bright (1)
inline constexpr Ramp kLight{240, 16};  // sun or moon
}  // namespace village

Palette day_palette();
Palette dusk_palette();

}  // namespace vga400::pictures
