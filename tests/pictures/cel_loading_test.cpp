// load_cel: the size from offsets 2 and 4, the palette as stored, the
// pixels, pictures of more than 65535 pixels and files cut short.
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "tests/pictures/test_files.h"
#include "tests/support/machine_fixture.h"

namespace vga400::test {
namespace {

// Byte i is (i * step + 1) % modulo, so a modulo of 64 or less keeps a palette within the DAC's 6
// bits.
Bytes pattern(std::size_t count, unsigned step, unsigned modulo = 256) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>((i * step + 1) % modulo);
    return bytes;
}

class CelLoading : public MachineTest {
protected:
    std::int8_t* load(const Bytes& file) {
        return load_cel(write_scratch_file("picture.cel", file).c_str(), &xsize, &ysize);
    }
    Bytes block_bytes(const std::int8_t* block, std::size_t count) {
        // The block holds signed bytes; viewed as unsigned, pixels above 7Fh compare equal to the
        // file's bytes.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(block);
        return Bytes(bytes, bytes + count);
    }
    std::uint16_t xsize = 0;
    std::uint16_t ysize = 0;
};

TEST_F(CelLoading, GivesTheSizeThePixelsAndThePaletteUnchanged) {
    Bytes palette = pattern(768, 5, 64);
    // Shifting right by two, as read_pcx does with its palette, would turn this into 0Fh.
    palette[0] = 0x3F;
    Bytes pixels = pattern(7 * 3, 11);
    // A5h fills the header bytes outside the two size fields, so a size taken from other offsets
    // would not come out as 7 by 3.
    std::int8_t* block = load(cel_bytes(7, 3, palette, pixels, 0xA5));
    EXPECT_EQ(xsize, 7);
    EXPECT_EQ(ysize, 3);
    EXPECT_EQ(block_bytes(block, pixels.size()), pixels);
    EXPECT_EQ(Bytes(vga().dac().entries().begin(), vga().dac().entries().end()), palette) << "a 3Fh stays 3Fh";
    EXPECT_EQ(Bytes(PALETTE, PALETTE + 768), palette);
    farfree(block);
}

TEST_F(CelLoading, SetsAllOfTheDacOnceAndTouchesNothingElse) {
    Bytes palette = pattern(768, 3, 64);
    forget_accesses();
    std::int8_t* block = load(cel_bytes(2, 2, palette, {1, 2, 3, 4}));
    ASSERT_EQ(accesses().size(), 1u) << "a loader touches the adapter only to set the palette";
    EXPECT_EQ(accesses()[0].kind, Access::Kind::dac);
    EXPECT_EQ(accesses()[0].a, 0u);
    EXPECT_EQ(accesses()[0].b, 256u);
    EXPECT_EQ(accesses()[0].bytes, palette);
    farfree(block);
}

TEST_F(CelLoading, APictureOfMoreThan65535PixelsIsReadWhole) {
    constexpr std::uint16_t kWidth = 300, kHeight = 250;  // 75000 pixels
    // Cut to 16 bits, 75000 would be 9464. The values repeat every 251 pixels, which does not
    // divide 65536, so data wrapped at 64K would not match.
    Bytes pixels = pattern(std::size_t{kWidth} * kHeight, 7, 251);
    std::int8_t* block = load(cel_bytes(kWidth, kHeight, pattern(768, 1, 64), pixels));
    EXPECT_EQ(xsize, kWidth);
    EXPECT_EQ(ysize, kHeight);
    EXPECT_TRUE(block_bytes(block, pixels.size()) == pixels);
    EXPECT_EQ(pc().heap().in_use(), pixels.size()) << "the block is exactly the picture; the palette block is freed";
    farfree(block);
}

// A cel file cut short: what it holds is loaded, the rest of the block and
// of the palette is 0.
TEST_F(CelLoading, AFileCutShortLeavesTheRestZero) {
    constexpr std::uint16_t kWidth = 20, kHeight = 10;
    Bytes palette = pattern(768, 1, 63);
    // Each value is one more than a multiple of 3, so no pixel is 0 and a loaded pixel cannot pass
    // for the zero fill.
    Bytes pixels = pattern(std::size_t{kWidth} * kHeight, 3, 255);
    Bytes whole = cel_bytes(kWidth, kHeight, palette, pixels, 0x77);
    // The whole file is 1000 bytes: 32 of header, 768 of palette, 200 pixels. The lengths end just
    // after the size fields, around the end of the header, inside the palette (500 leaves 468
    // bytes of it), around its end, and one pixel short of whole.
    for (std::size_t length : {6u, 31u, 32u, 500u, 800u, 801u, 900u, 999u}) {
        SCOPED_TRACE("a file of " + std::to_string(length) + " bytes");
        Bytes file(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        std::int8_t* block = load(file);
        ASSERT_EQ(xsize, kWidth);
        ASSERT_EQ(ysize, kHeight);
        // Both ends are clamped to the file: length 6 gives an empty range, 500 gives bytes 32 to
        // 499.
        Bytes want_palette =
            Bytes(file.begin() + std::min<std::size_t>(length, 32), file.begin() + std::min<std::size_t>(length, 800));
        want_palette.resize(768, 0);
        // The test on length keeps begin() + 800 from pointing past the end of a shorter file.
        Bytes want_pixels = length > 800 ? Bytes(file.begin() + 800, file.end()) : Bytes{};
        want_pixels.resize(pixels.size(), 0);
        EXPECT_EQ(Bytes(PALETTE, PALETTE + 768), want_palette);
        EXPECT_EQ(block_bytes(block, pixels.size()), want_pixels);
        farfree(block);
    }
}

TEST_F(CelLoading, PaletteSetmKeepsACopyOfTheTableAndLoadsTheDac) {
    Bytes table = pattern(768, 9);  // values above 63 included: PALETTE keeps them as given
    palette_setm(table.data());
    EXPECT_EQ(Bytes(PALETTE, PALETTE + 768), table);
    // Component 7 is 7 * 9 + 1 = 64: PALETTE holds 64, the DAC 0.
    for (std::size_t i = 0; i < 768; ++i) ASSERT_EQ(vga().dac().entries()[i], table[i] & 0x3F) << "component " << i;
}

}  // namespace
}  // namespace vga400::test
