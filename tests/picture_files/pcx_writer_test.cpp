/*
 * Checks the PCX writer from the single row up to the whole file. Hand-written code bytes pin down
 * pcx_encode_row, then the header, row ends and palette of pcx_file_bytes are read at their fixed
 * offsets. A full-screen picture goes through the writer and back through the test decoder, which
 * ties both halves together. The pictures come from picture_of, whose palette holds 6-bit values
 * as the VGA uses them.
 */
#include "pcx_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/tiny_pcx_decoder.h"

namespace vga400::pictures {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes repeated(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The name also becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct RowCase {
    const char* name;
    Bytes row;
    Bytes codes;
};

void PrintTo(const RowCase& row_case, std::ostream* out) { *out << row_case.name; }

class PcxRowCodes : public testing::TestWithParam<RowCase> {};

TEST_P(PcxRowCodes, EncodesRowAsStandardRunLengthCodes) { EXPECT_EQ(pcx_encode_row(GetParam().row), GetParam().codes); }

// A count byte is 0xC0 plus a run length of up to 63, followed by the value. A run of 130 is
// therefore 63 + 63 + 4, with count bytes 0xFF, 0xFF, 0xC4. A single byte below 0xC0 stands for
// itself, but one of 0xC0 or more would read as a count and needs a run of 1. That is why 64 times
// 0x05 ends in a plain 0x05 and 64 times 0xE0 in 0xC1, 0xE0.
INSTANTIATE_TEST_SUITE_P(
    Rows, PcxRowCodes,
    testing::Values(
        RowCase{"RunOf63IsOneCode", repeated(63, 0x05), {0xFF, 0x05}},
        RowCase{"RunOf64SplitsAfter63", repeated(64, 0x05), {0xFF, 0x05, 0x05}},
        RowCase{"RunOf130IsThreeCodes", repeated(130, 0x21), {0xFF, 0x21, 0xFF, 0x21, 0xC4, 0x21}},
        RowCase{"RunOf2", {0x07, 0x07}, {0xC2, 0x07}}, RowCase{"SingleC0IsRunOf1", {0xC0}, {0xC1, 0xC0}},
        RowCase{"SingleFFIsRunOf1", {0xFF}, {0xC1, 0xFF}}, RowCase{"SingleBFIsItself", {0xBF}, {0xBF}},
        RowCase{"AlternatingBytesStayLiteral", {1, 2, 1, 2, 1}, {1, 2, 1, 2, 1}},
        RowCase{"AlternatingHighBytesAreRunsOf1", {0xC8, 0x10, 0xC8}, {0xC1, 0xC8, 0x10, 0xC1, 0xC8}},
        RowCase{"RunOfHighByte", repeated(64, 0xE0), {0xFF, 0xE0, 0xC1, 0xE0}},
        RowCase{"Mixed", joined({{0, 0}, {0xC0}, {7}, repeated(3, 0xC3)}), {0xC2, 0x00, 0xC1, 0xC0, 0x07, 0xC3, 0xC3}},
        RowCase{"EmptyRow", {}, {}}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// The pixel count is not compared with the size here, so a test can build a picture that the
// writer must refuse. The palette keeps every component within 0 to 63.
Picture picture_of(std::uint16_t width, std::uint16_t height, Bytes pixels) {
    Picture picture{width, height, std::move(pixels), {}};
    for (int i = 0; i < 256; ++i) {
        picture.palette[i] = Rgb{static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>((i * 7) % 64),
                                 static_cast<std::uint8_t>(63 - i % 64)};
    }
    return picture;
}

std::uint16_t le16_at(const Bytes& file, std::size_t offset) {
    return static_cast<std::uint16_t>(file[offset] | (file[offset + 1] << 8));
}

TEST(PcxWriter, HeaderDescribesOnePlaneOf8BitsWithExactRowLength) {
    const Bytes file = pcx_file_bytes(picture_of(30, 12, Bytes(30 * 12, 0x11)));
    EXPECT_EQ(file[0], 0x0A);
    EXPECT_EQ(file[1], 5);
    EXPECT_EQ(file[2], 1);
    EXPECT_EQ(file[3], 8);
    EXPECT_EQ(le16_at(file, 4), 0);
    EXPECT_EQ(le16_at(file, 6), 0);
    // The header stores the last column and row, not the size: 30 x 12 gives 29 and 11.
    EXPECT_EQ(le16_at(file, 8), 29);
    EXPECT_EQ(le16_at(file, 10), 11);
    EXPECT_EQ(file[64], 0);
    EXPECT_EQ(file[65], 1);
    EXPECT_EQ(le16_at(file, 66), 30);
}

TEST(PcxWriter, RunsStopAtTheEndOfEachRow) {
    // Three rows of one colour: a reader that starts every code's row anew
    // needs one run per row, never a run across rows.
    const Bytes file = pcx_file_bytes(picture_of(4, 3, Bytes(12, 0x09)));
    // Cuts away the header and the 769 bytes of marker and palette. Were runs to cross rows, the
    // 12 equal pixels would give the single code 0xCC, 0x09.
    const Bytes codes(file.begin() + kPcxHeaderSize, file.end() - 769);
    EXPECT_EQ(codes, (Bytes{0xC4, 0x09, 0xC4, 0x09, 0xC4, 0x09}));
}

TEST(PcxWriter, PaletteFollowsMarkerAtTheEndAndShiftsBackToSixBits) {
    const Picture picture = picture_of(2, 1, {0, 1});
    const Bytes file = pcx_file_bytes(picture);
    // The pixels 0 and 1 differ and lie below 0xC0, so each takes one code byte, which accounts
    // for the 2.
    ASSERT_EQ(file.size(), kPcxHeaderSize + 2 + 769);
    EXPECT_EQ(file[file.size() - 769], kPcxPaletteMarker);
    for (int i = 0; i < 256; ++i) {
        const std::size_t at = file.size() - 768 + 3 * i;
        // Only the upper six bits count, so the check holds whatever the writer puts in the lowest
        // two.
        EXPECT_EQ(file[at] >> 2, picture.palette[i].red) << "entry " << i;
        EXPECT_EQ(file[at + 1] >> 2, picture.palette[i].green) << "entry " << i;
        EXPECT_EQ(file[at + 2] >> 2, picture.palette[i].blue) << "entry " << i;
    }
}

TEST(PcxWriter, FullScreenPictureDecodesToItsPixelsAndEndsAtTheMarker) {
    Bytes pixels(320 * 200);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // A fixed start value gives the same pixels on every run, and the unsigned product wraps
        // by definition.
        state = state * 1103515245u + 12345u;
        // Long runs, short runs and high bytes, so every kind of code occurs.
        pixels[i] = (i / 70) % 3 == 0 ? static_cast<std::uint8_t>(i / 640) : static_cast<std::uint8_t>(state >> 24);
    }
    const Picture picture = picture_of(320, 200, pixels);
    const Bytes file = pcx_file_bytes(picture);
    const test::DecodedPcx decoded = test::decode_pcx(file);
    EXPECT_EQ(decoded.width, 320);
    EXPECT_EQ(decoded.height, 200);
    EXPECT_EQ(decoded.pixels, pixels);
    // The codes must fill the space up to the marker exactly, with no stray bytes between them.
    EXPECT_EQ(decoded.codes_end, file.size() - 769);
}

TEST(PcxWriter, RejectsPixelCountThatDisagreesWithSize) {
    EXPECT_THROW(pcx_file_bytes(picture_of(4, 4, Bytes(15))), std::invalid_argument);
    // Zero width times 4 agrees with an empty pixel list, so this one must be refused for the size
    // itself.
    EXPECT_THROW(pcx_file_bytes(picture_of(0, 4, {})), std::invalid_argument);
}

}  // namespace
}  // namespace vga400::pictures
