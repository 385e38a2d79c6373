// Pictures written by other programs and by the project's own writers load
// back to the pixels and the palette they hold.
#include <gtest/gtest.h>

#include "cel_writer.h"
#include "graphics/graphics.h"
#include "pcx_writer.h"
#include "platform/runtime.h"
#include "tests/pictures/test_files.h"
#include "tests/support/files.h"
#include "tests/support/machine_fixture.h"

namespace vga400::test {
namespace {

using pictures::Picture;

const std::string kFixtures = std::string(VGA400_SOURCE_DIR) + "/tests/fixtures/pcx/";

// The block is signed: without the cast colour 200 would be -56 and would index before the start
// of PALETTE.
std::uint8_t at(const std::int8_t* block, std::size_t place) { return static_cast<std::uint8_t>(block[place]); }

// An 8-bit picture from independent encoders: each block pixel, through
// PALETTE, shows the recorded colour; the block outside the picture is 0.
class OtherEncodersPcx : public MachineTest,
                         public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {};

TEST_P(OtherEncodersPcx, DecodesToTheRecordedColours) {
    auto [picture, encoder] = GetParam();
    Bytes rgb = read_file_bytes(kFixtures + picture + ".rgb");
    ASSERT_GE(rgb.size(), 4u);
    // The .rgb file starts with width and height, low byte first, so 40h 01h is 320. Three bytes
    // for each pixel follow, row after row without gaps.
    int width = rgb[0] | rgb[1] << 8;
    int height = rgb[2] | rgb[3] << 8;
    // The exact size is checked first because the loop below indexes rgb without a bounds check.
    ASSERT_EQ(rgb.size(), 4u + 3u * width * height);

    std::string path = kFixtures + picture + "." + encoder + ".pcx";
    std::int8_t* block = read_pcx(path.c_str());
    int wrong = 0;
    // The loop covers the whole block, not just the picture, so stray pixels right of it or below
    // it count as wrong.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            std::uint8_t index = at(block, y * 320 + x);
            bool inside = x < width && y < height;
            bool right = true;
            if (!inside) {
                right = index == 0;
            } else {
                // The recorded rows are width pixels long while the block's are 320, so the two
                // positions differ from row 1 on.
                const std::uint8_t* want = &rgb[4 + 3 * (y * width + x)];
                // Colours are compared instead of indexes, since each encoder may number its
                // palette differently. PALETTE holds 6-bit values; times 4 they are back on the
                // 8-bit scale, with the lowest two bits 0.
                for (int c = 0; c < 3; ++c) right = right && PALETTE[index * 3 + c] * 4 == want[c];
            }
            // wrong goes up for each bad pixel, but only the first five are reported one by one;
            // the total is checked after the loop.
            if (!right && ++wrong <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") index " << int{index};
        }
    EXPECT_EQ(wrong, 0);
    farfree(block);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OtherEncodersPcx,
                         ::testing::Combine(::testing::Values("blocks_16x8", "shapes_30x12", "gradient_200x4",
                                                              "small_100x50", "full_320x200"),
                                            ::testing::Values("imagemagick", "netpbm", "pillow")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

// The left half of a row is one value, at width 320 a run of 160, longer than the 63 one PCX code
// can hold. The right half also has values from C0h up, which a PCX file can store only as a run.
// At width 1 the left half is empty.
Picture test_picture(std::uint16_t width, std::uint16_t height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            // Long runs on the left, single pixels of every value on the right.
            picture.pixels.push_back(static_cast<std::uint8_t>(x < width / 2 ? y : (x * 13 + y * 7) % 256));
    // Components stay within 0 to 63, the range PALETTE holds, so expect_palette compares them
    // unscaled. Entry 70 is 6, 18, 57.
    for (int i = 0; i < 256; ++i)
        picture.palette[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>((i * 3) % 64),
                              static_cast<std::uint8_t>(63 - i % 64)};
    return picture;
}

void expect_palette(const Picture& picture) {
    for (int i = 0; i < 256; ++i) {
        const auto& entry = picture.palette[i];
        // A failed ASSERT leaves only this helper; the calling test goes on and still frees its
        // block.
        ASSERT_EQ(PALETTE[i * 3 + 0], entry.red) << "entry " << i;
        ASSERT_EQ(PALETTE[i * 3 + 1], entry.green) << "entry " << i;
        ASSERT_EQ(PALETTE[i * 3 + 2], entry.blue) << "entry " << i;
    }
}

// Two fixtures with the same bases let each writer have its own list of sizes.
class OwnPcxWriter : public MachineTest, public ::testing::WithParamInterface<std::pair<int, int>> {};
class OwnCelWriter : public MachineTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(OwnPcxWriter, FileLoadsBackIntoTheBlock) {
    auto [width, height] = GetParam();
    Picture picture = test_picture(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    std::int8_t* block = read_pcx(write_scratch_file("own.pcx", pictures::pcx_file_bytes(picture)).c_str());
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // The picture is indexed by its own width and the block by 320; outside the picture
            // the block must be 0.
            std::uint8_t want = x < width && y < height ? picture.pixels[y * width + x] : 0;
            ASSERT_EQ(at(block, y * 320 + x), want) << "pixel (" << x << ", " << y << ")";
        }
    expect_palette(picture);
    farfree(block);
}

TEST_P(OwnCelWriter, FileLoadsBackWithItsSize) {
    auto [width, height] = GetParam();
    Picture picture = test_picture(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    std::uint16_t xsize = 0, ysize = 0;
    std::int8_t* block =
        load_cel(write_scratch_file("own.cel", pictures::cel_file_bytes(picture)).c_str(), &xsize, &ysize);
    EXPECT_EQ(xsize, width);
    EXPECT_EQ(ysize, height);
    // A cel block has no gaps between rows, so the place in the block is the place in the picture.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) ASSERT_EQ(at(block, i), picture.pixels[i]) << "pixel " << i;
    expect_palette(picture);
    farfree(block);
}

std::string size_name(const ::testing::TestParamInfo<std::pair<int, int>>& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

// 320 by 200 fills the block exactly; larger pictures would not come back whole from read_pcx.
INSTANTIATE_TEST_SUITE_P(Sizes, OwnPcxWriter,
                         ::testing::Values(std::pair{320, 200}, std::pair{100, 50}, std::pair{37, 5}, std::pair{1, 1}),
                         size_name);
// 240 by 320 is taller than the screen and has 76800 pixels; load_cel sizes its block from the
// file, so it still comes back whole.
INSTANTIATE_TEST_SUITE_P(Sizes, OwnCelWriter,
                         ::testing::Values(std::pair{320, 200}, std::pair{37, 5}, std::pair{1, 1}, std::pair{240, 320}),
                         size_name);

}  // namespace
}  // namespace vga400::test
