// The PCX fixtures made by other encoders hold what the picture loader
// assumes and decode to the pixels recorded beside them.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/tiny_pcx_decoder.h"

namespace vga400::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The three encoders' files and the recorded .rgb files sit side by side here, and a new picture
// name needs all four of them.
const std::string kFixtures = std::string(VGA400_SOURCE_DIR) + "/tests/fixtures/pcx/";

struct Fixture {
    std::string picture;
    std::string encoder;
    std::string pcx_name() const { return picture + "." + encoder + ".pcx"; }
};

void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.pcx_name(); }

// Pairs each of the 5 pictures with each of the 3 encoders, 15 fixtures in all. The three files of
// one picture share one .rgb file, so they must decode to the same pixels.
std::vector<Fixture> all_fixtures() {
    std::vector<Fixture> fixtures;
    for (const char* picture : {"blocks_16x8", "shapes_30x12", "gradient_200x4", "small_100x50", "full_320x200"}) {
        for (const char* encoder : {"imagemagick", "netpbm", "pillow"}) {
            fixtures.push_back({picture, encoder});
        }
    }
    return fixtures;
}

class PcxFixture : public testing::TestWithParam<Fixture> {};

TEST_P(PcxFixture, HasTheLayoutTheLoaderAssumes) {
    const Bytes file = read_file_bytes(kFixtures + GetParam().pcx_name());
    const DecodedPcx pcx = decode_pcx(file);
    EXPECT_EQ(pcx.bits_per_pixel, 8);
    EXPECT_EQ(pcx.planes, 1);
    EXPECT_EQ(pcx.x1, 0);
    EXPECT_EQ(pcx.y1, 0);
    // x2 is the last column, so a picture 30 wide has x2 = 29 and needs 30 bytes a row. All widths
    // listed above are even, so an encoder that pads rows to an even length adds nothing.
    EXPECT_EQ(pcx.bytes_per_line, pcx.x2 + 1) << "the loader takes x2 + 1 bytes a row";
    EXPECT_EQ(pcx.marker, 0x0C);
    // The last 769 bytes are the marker and 256 palette entries of 3 bytes. The codes may end
    // earlier, so this is an upper limit and not an equality.
    EXPECT_LE(pcx.codes_end, file.size() - 769);
}

TEST_P(PcxFixture, DecodesToTheRecordedPixels) {
    const Bytes file = read_file_bytes(kFixtures + GetParam().pcx_name());
    const Bytes expected = read_file_bytes(kFixtures + GetParam().picture + ".rgb");
    const DecodedPcx pcx = decode_pcx(file);
    // The size and width checks stop the test before the indexing and the slice below could run
    // past the recorded bytes.
    ASSERT_GE(expected.size(), 4u);
    // The .rgb file starts with width and height, low byte first: 320 is stored as 0x40, 0x01 and
    // read as 64 + 256.
    const int width = expected[0] | (expected[1] << 8);
    const int height = expected[2] | (expected[3] << 8);
    ASSERT_EQ(pcx.width, width);
    ASSERT_EQ(pcx.height, height);
    ASSERT_EQ(expected.size(), 4u + static_cast<std::size_t>(width) * height * 3);
    Bytes decoded;
    // Each index stands for 3 palette bytes, index 255 for bytes 765 to 767. They are compared at
    // their full 8 bits, without the loader's shift to 6.
    for (std::uint8_t index : pcx.pixels) {
        decoded.insert(decoded.end(), pcx.palette.begin() + 3 * index, pcx.palette.begin() + 3 * index + 3);
    }
    EXPECT_EQ(decoded, Bytes(expected.begin() + 4, expected.end()));
}

INSTANTIATE_TEST_SUITE_P(Encoders, PcxFixture, testing::ValuesIn(all_fixtures()),
                         [](const testing::TestParamInfo<Fixture>& info) {
                             return info.param.picture + "_" + info.param.encoder;
                         });

}  // namespace
}  // namespace vga400::test
