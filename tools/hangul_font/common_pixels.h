#pragma once

#include <span>

#include "glyph.h"

namespace hangul_font {

// The pixels that at least `percent` of the glyphs set.
Glyph common_pixels(std::span<const Glyph> glyphs, int percent);

}  // namespace hangul_font
