#pragma once
// The screen a program shows, checked against what a test computes: the
// size of the planar page, the palette, and every pixel.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/frame.h"

namespace vga400::test {

using PixelRule = std::function<std::uint8_t(int x, int y)>;

// 320 x 400 in `palette` (6-bit components), each pixel as the rule says;
// the first five pixels that differ are named.
void expect_screen(const Frame& shown, const std::array<std::uint8_t, 768>& palette, const PixelRule& rule);

// The same for the snapshot that a key wait wrote, under `what`.
void expect_screen(const std::string& snapshot, const std::array<std::uint8_t, 768>& palette, const PixelRule& rule,
                   const std::string& what);

}  // namespace vga400::test
