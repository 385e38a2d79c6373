// read_pcx on files made byte by byte: the run codes, the row wrap and the
// stop test, the header, the palette and files cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "tests/pictures/test_files.h"
#include "tests/support/machine_fixture.h"

namespace vga400::test {
namespace {

// Rows in the block are 320 bytes apart whatever the picture's width: at(310, 5) is 1910.
constexpr std::int32_t at(std::int32_t x, std::int32_t y) { return y * 320 + x; }

// Bytes expected from a block position on; the rest of the block is 0.
struct Piece {
    std::int32_t first;
    Bytes bytes;
};

// x2 and y2 are the last column and row, not sizes: 319 and 199 describe a full screen. The
// palette value C7h would itself decode as a run of 7, so a decoder that reads on past the last
// row leaves visible pixels.
struct DecodeCase {
    const char* name;
    std::int16_t x2;
    std::int16_t y2;
    Bytes codes;
    bool with_palette;  // the 0Ch marker and a palette of C7h, a run code
    std::vector<Piece> expected;
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

// Each row takes six codes, five runs of 63 and one of 5, so a code ends exactly at column 319 and
// nothing spills into the next row.
Bytes full_rows(int rows, std::uint8_t first_value) {
    Bytes codes;
    for (int r = 0; r < rows; ++r) codes += pcx_row(320, static_cast<std::uint8_t>(first_value + r));
    return codes;
}

std::vector<Piece> full_row_pieces(int rows, std::uint8_t first_value) {
    std::vector<Piece> pieces;
    for (int r = 0; r < rows; ++r)
        pieces.push_back({at(0, r), repeat(320, static_cast<std::uint8_t>(first_value + r))});
    return pieces;
}

template <typename... More>
std::vector<Piece> join(std::vector<Piece> pieces, More... more) {
    (pieces.push_back(more), ...);
    return pieces;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all += part;
    return all;
}

// After each code the decoder tests whether the column has passed the last one; only then does it
// go to column 0 of the next row, or stop after the last row. Hence a run of 20 from column 310
// puts 10 pixels into the next row, and the next code overwrites them from column 0. With x2
// negative each code ends its row, and with y2 negative the first code is also the last. At the
// end of the file fgetc gives EOF, which as a byte is FFh: a run of 63 whose value is FFh too.
const DecodeCase kDecodeCases[] = {
    {"C0hStoresNothingAndSwallowsItsValueByte", 3, 0, {0xC0, 0x55, 1, 2, 3, 4}, true, {{at(0, 0), {1, 2, 3, 4}}}},
    {"C1hThen00hIsOnePixelOfColour0", 2, 0, {0xC1, 0x00, 9, 8}, true, {{at(0, 0), {0, 9, 8}}}},
    {"BFhIsOnePixelOfColour191", 2, 0, {0xBF, 0xC2, 0xBF}, true, {{at(0, 0), {0xBF, 0xBF, 0xBF}}}},
    {"RunAcrossTheRowEndSpillsIntoTheNextRow", 319, 5, concat({full_rows(5, 1), pcx_row(310, 6), pcx_run(20, 0x33)}),
     true, join(full_row_pieces(5, 1), Piece{at(0, 5), repeat(310, 6)}, Piece{at(310, 5), repeat(20, 0x33)})},
    {"TheNextCodeStartsTheSpilledRowAtColumn0", 319, 6,
     concat({full_rows(5, 1), pcx_row(310, 6), pcx_run(20, 0x33), {7}, pcx_row(319, 8)}), true,
     join(full_row_pieces(5, 1), Piece{at(0, 5), repeat(310, 6)}, Piece{at(310, 5), repeat(10, 0x33)},
          Piece{at(0, 6), concat({{7}, repeat(319, 8)})})},
    {"ARunOf20InA10ColumnPictureReaches10ColumnsFurther",
     9,
     1,
     concat({pcx_run(20, 0x77), {0x0A}, pcx_run(9, 0x0B)}),
     true,
     {{at(0, 0), repeat(20, 0x77)}, {at(0, 1), concat({{0x0A}, repeat(9, 0x0B)})}}},
    {"LastColumnAndRowPastTheBlockWrapAt319AndStopAfterRow199", 400, 300,
     concat({full_rows(200, 1), pcx_row(320, 0xEE)}), true, full_row_pieces(200, 1)},
    {"NegativeY2DecodesExactlyOneCode", 9, -1, concat({pcx_run(5, 0x66), {7}}), true, {{at(0, 0), repeat(5, 0x66)}}},
    {"NegativeX2PutsEveryCodeOnARowOfItsOwn",
     -5,
     2,
     concat({pcx_run(3, 0x21), {0x22}, pcx_run(2, 0x23), {0x24}}),
     true,
     {{at(0, 0), repeat(3, 0x21)}, {at(0, 1), {0x22}}, {at(0, 2), repeat(2, 0x23)}}},
    {"AFileCutShortIsColour255ToTheEnd",
     319,
     199,
     pcx_row(100, 0x11),
     false,
     {{at(0, 0), repeat(100, 0x11)}, {at(100, 0), repeat(64000 - 100, 0xFF)}}},
    {"ARunPastTheLastRowStoresOnlyWhatFallsInsideTheBlock", 319, 199,
     concat({full_rows(199, 1), pcx_row(315, 2), pcx_run(63, 3)}), true,
     join(full_row_pieces(199, 1), Piece{at(0, 199), repeat(315, 2)}, Piece{at(315, 199), repeat(5, 3)})},
    {"ASmallPictureLiesInTheBlockAtARowLengthOf320", 99, 49,
     [] {
         // Each row is coded as runs of 63 and 37, with no padding up to column 319.
         Bytes codes;
         for (int r = 0; r < 50; ++r) codes += pcx_row(100, static_cast<std::uint8_t>(r + 1));
         return codes;
     }(),
     true,
     [] {
         std::vector<Piece> pieces;
         // Row 1 starts at 320, not at 100, and columns 100 to 319 stay 0.
         for (int r = 0; r < 50; ++r) pieces.push_back({at(0, r), repeat(100, static_cast<std::uint8_t>(r + 1))});
         return pieces;
     }()},
};

// Pieces are copied in order, so a later one wins where two overlap. There is no bounds check:
// first plus the length must not exceed 64000.
Bytes expected_block(const std::vector<Piece>& pieces) {
    Bytes block(64000, 0);
    for (const Piece& piece : pieces) std::copy(piece.bytes.begin(), piece.bytes.end(), block.begin() + piece.first);
    return block;
}

Bytes block_bytes(const std::int8_t* block) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block);
    return Bytes(bytes, bytes + 64000);
}

// The first difference, as a place a person can find in the picture.
std::string first_difference(const Bytes& got, const Bytes& want) {
    // mismatch is bounded by got alone, so want must be at least as long; both are 64000 bytes
    // here. Place 1910 is reported as column 310 row 5.
    auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin());
    if (g == got.end()) return "none";
    std::ptrdiff_t place = g - got.begin();
    return "column " + std::to_string(place % 320) + " row " + std::to_string(place / 320) + ": got " +
           std::to_string(*g) + ", want " + std::to_string(*w);
}

// The parameter comes in through WithParamInterface because MachineTest already brings the
// GoogleTest fixture base; TestWithParam would add a second one.
class PcxDecoding : public MachineTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(PcxDecoding, FillsTheBlockAsTheCodesSay) {
    const DecodeCase& c = GetParam();
    Bytes file = pcx_header_bytes(c.x2, c.y2);
    file += c.codes;
    // The palette has to come last, since read_pcx takes it from the final 768 bytes of the file.
    if (c.with_palette) file += pcx_palette_tail(0xC7);
    std::int8_t* block = read_pcx(write_scratch_file("decode.pcx", file).c_str());
    ASSERT_NE(block, nullptr);
    Bytes got = block_bytes(block);
    Bytes want = expected_block(c.expected);
    EXPECT_TRUE(got == want) << "first difference at " << first_difference(got, want);
    farfree(block);
}

INSTANTIATE_TEST_SUITE_P(Codes, PcxDecoding, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PcxFile : public MachineTest {
protected:
    std::int8_t* load(const Bytes& file) { return read_pcx(write_scratch_file("file.pcx", file).c_str()); }
};

TEST_F(PcxFile, PaletteIsShiftedTo6BitsIntoTheDacAndPalette) {
    Bytes file = pcx_header_bytes(0, 0);
    file += {5};
    Bytes palette(768);
    // The bytes run through the full 8-bit range. The four set by hand pin the shift: FFh gives
    // 3Fh, 80h gives 20h, 03h loses both its bits, and 04h is the smallest value that gives 1.
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(i * 7 + 1);
    palette[0] = 0xFF;
    palette[1] = 0x80;
    palette[2] = 0x03;
    palette[767] = 0x04;
    file += {0x0C};
    file += palette;
    std::int8_t* block = load(file);

    std::array<std::uint8_t, 768> want{};
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = palette[i] >> 2;
    EXPECT_EQ(want[0], 0x3F);
    EXPECT_EQ(want[1], 0x20);
    EXPECT_EQ(want[2], 0x00);
    EXPECT_EQ(want[767], 0x01);
    EXPECT_EQ(vga().dac().entries(), want);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), PALETTE));
    EXPECT_EQ(block[0], 5);
    farfree(block);
}

TEST_F(PcxFile, PaletteIsTheLast768BytesWhateverComesBefore) {
    // No 0Ch marker and codes that end long before the palette.
    Bytes file = pcx_header_bytes(0, 0);
    // One pixel is wanted, so code 1 ends the picture and 2 to 5 are left over. The byte just
    // before the palette is 5, not the marker.
    file += {1, 2, 3, 4, 5};
    for (int i = 0; i < 768; ++i) file.push_back(static_cast<std::uint8_t>(255 - i % 256));
    farfree(load(file));
    for (int i = 0; i < 768; ++i) ASSERT_EQ(PALETTE[i], (255 - i % 256) >> 2) << "byte " << i;
}

TEST_F(PcxFile, HeaderHoldsTheFilesFirst128Bytes) {
    Bytes file = pcx_header_bytes(2, 0);
    // Filling starts at 12 to keep x2 and y2, at offsets 8 and 10, as they were made; the other
    // fields may hold anything without changing the decoding.
    for (std::size_t i = 12; i < 128; ++i) file[i] = static_cast<std::uint8_t>(i * 3);
    file += {1, 2, 3};
    file += pcx_palette_tail(0);
    farfree(load(file));
    // The comparison relies on header having the file's layout byte for byte, with no padding.
    EXPECT_EQ(std::memcmp(&header, file.data(), 128), 0);
    EXPECT_EQ(header.x2, 2);
    EXPECT_EQ(header.y2, 0);
}

// Files shorter than a header or a palette, read after a whole file has
// filled `header` and `PALETTE`: what the short file cannot give is 0.
struct ShortFileCase {
    std::size_t length;
    Bytes first_row;  // the block's row 0; all other rows 0
};

TEST_F(PcxFile, WhatAShortFileCannotGiveIsZero) {
    Bytes whole = pcx_header_bytes(3, 0);
    std::fill(whole.begin() + 12, whole.end(), 0x5A);
    whole += repeat(400, 0x5A);  // one-pixel codes of colour 5Ah
    // In the 300-byte file 172 codes follow the header, but x2 = 3 stops the decoder after four.
    // That file is shorter than 768 bytes, so it yields no palette.
    const ShortFileCase cases[] = {
        {0, repeat(63, 0xFF)},                            // x2 = y2 = 0: one code at the end of the file, a run of 63
        {5, repeat(63, 0xFF)},   {10, repeat(63, 0xFF)},  // x2 = 3 read, y2 not: still one code
        {127, repeat(63, 0xFF)}, {300, repeat(4, 0x5A)},  // the header whole; 4 pixels; no palette
    };
    for (const ShortFileCase& c : cases) {
        SCOPED_TRACE("a file of " + std::to_string(c.length) + " bytes");
        // Loaded first so that stale values would show: 33h in the header and FCh >> 2 = 3Fh
        // throughout the palette.
        Bytes full = pcx_header_bytes(0, 0);
        std::fill(full.begin() + 12, full.end(), 0x33);
        full += {1};
        full += pcx_palette_tail(0xFC);
        farfree(load(full));
        // Without a nonzero palette here, the zero checks below would prove nothing.
        ASSERT_EQ(PALETTE[0], 0x3F);

        Bytes file(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.length));
        std::int8_t* block = load(file);
        Bytes want_header = file;
        // Pads a short file with zeros to 128 bytes and cuts the 300-byte one down to its header.
        want_header.resize(128, 0);
        EXPECT_EQ(std::memcmp(&header, want_header.data(), 128), 0);
        EXPECT_TRUE(std::all_of(PALETTE, PALETTE + 768, [](std::uint8_t v) { return v == 0; }));
        EXPECT_TRUE(std::all_of(vga().dac().entries().begin(), vga().dac().entries().end(),
                                [](std::uint8_t v) { return v == 0; }));
        Bytes want = expected_block({{0, c.first_row}});
        Bytes got = block_bytes(block);
        EXPECT_TRUE(got == want) << "first difference at " << first_difference(got, want);
        farfree(block);
    }
}

}  // namespace
}  // namespace vga400::test
