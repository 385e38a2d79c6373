/*
 * Builds small pictures in memory, passes them to cel_file_bytes and compares the returned bytes
 * with the layout: size words at 2 and 4, palette at 32, pixels from 800. No file is written. The
 * patterned pictures make a misplaced byte or swapped colour component show.
 */
#include "cel_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace vga400::pictures {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first: F0h 00h is 240.
std::uint16_t le16_at(const Bytes& file, std::size_t offset) {
    return static_cast<std::uint16_t>(file[offset] | (file[offset + 1] << 8));
}

Picture patterned(std::uint16_t width, std::uint16_t height) {
    Picture picture{width, height, Bytes(std::size_t{width} * height), {}};
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // The value wraps at 256; the added row number shifts the pattern from row to row.
        picture.pixels[i] = static_cast<std::uint8_t>(i * 31 + i / width);
    }
    for (int i = 0; i < 256; ++i) {
        // The three components follow different rules, all within 0 to 63: entry 4 is 1, 62, 4.
        picture.palette[i] = Rgb{static_cast<std::uint8_t>(i / 4), static_cast<std::uint8_t>(63 - i / 4),
                                 static_cast<std::uint8_t>(i % 64)};
    }
    return picture;
}

TEST(CelWriter, PutsSizePaletteAndPixelsAtTheirOffsets) {
    const Picture picture = patterned(7, 5);
    const Bytes file = cel_file_bytes(picture);
    // 800 is 32 header bytes plus 256 x 3 palette bytes.
    ASSERT_EQ(file.size(), 800u + 7 * 5);
    EXPECT_EQ(le16_at(file, 2), 7);
    EXPECT_EQ(le16_at(file, 4), 5);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(file[32 + 3 * i], picture.palette[i].red) << "entry " << i;
        EXPECT_EQ(file[33 + 3 * i], picture.palette[i].green) << "entry " << i;
        EXPECT_EQ(file[34 + 3 * i], picture.palette[i].blue) << "entry " << i;
    }
    EXPECT_EQ(Bytes(file.begin() + 800, file.end()), picture.pixels);
}

TEST(CelWriter, KeepsPicturesOfMoreThan65535Pixels) {
    // 240 x 320 is 76800, more than a 16-bit count can hold.
    const Picture picture = patterned(240, 320);
    const Bytes file = cel_file_bytes(picture);
    ASSERT_EQ(file.size(), 800u + 240 * 320);
    EXPECT_EQ(le16_at(file, 2), 240);
    EXPECT_EQ(le16_at(file, 4), 320);
    EXPECT_EQ(file.back(), picture.pixels.back());
}

TEST(CelWriter, RejectsPixelCountThatDisagreesWithSize) {
    Picture picture = patterned(3, 3);
    // Leaves 8 pixels for a 3 x 3 picture.
    picture.pixels.pop_back();
    EXPECT_THROW(cel_file_bytes(picture), std::invalid_argument);
}

}  // namespace
}  // namespace vga400::pictures
