/*
 * Compares a frame with a palette and a rule for its pixels, reporting through gtest; the snapshot
 * form reads the PNG and passes the frame on.
 */
#include "tests/support/screen_check.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/png_read.h"

namespace vga400::test {

void expect_screen(const Frame& shown, const std::array<std::uint8_t, 768>& palette, const PixelRule& rule) {
    // A wrong size ends the check here, before pixels are read by fixed coordinates.
    ASSERT_EQ(shown.width, 320);
    ASSERT_EQ(shown.height, 400);
    EXPECT_EQ(shown.palette, palette) << "the palette";
    // Counts every differing pixel, though only the first five are printed; the short circuit
    // leaves matching pixels uncounted.
    int wrong = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 320; ++x)
            if (shown.at(x, y) != rule(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{shown.at(x, y)} << ", expected "
                              << int{rule(x, y)};
    EXPECT_EQ(wrong, 0) << "pixels that differ";
}

void expect_screen(const std::string& snapshot, const std::array<std::uint8_t, 768>& palette, const PixelRule& rule,
                   const std::string& what) {
    SCOPED_TRACE(what);
    std::optional<Frame> shown = read_png(snapshot);
    ASSERT_TRUE(shown) << snapshot;
    expect_screen(*shown, palette, rule);
}

}  // namespace vga400::test
