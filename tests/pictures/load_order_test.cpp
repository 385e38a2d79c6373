// When the palette reaches the DAC: read_pcx before it reads its first
// pixel code, load_cel only after its file is read and closed.
//
// This test is linked with --wrap=fgetc and --wrap=fclose, so the loaders'
// calls of those two come here first and the test can look at the DAC at
// that moment.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>

#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "tests/pictures/test_files.h"
#include "tests/support/machine_fixture.h"

namespace {

using DacEntries = std::array<std::uint8_t, 768>;

bool watching = false;
std::optional<DacEntries> dac_at_first_fgetc;
std::optional<DacEntries> dac_at_fclose;

DacEntries dac_now() { return vga400::machine().vga().dac().entries(); }

}  // namespace

extern "C" {
int __real_fgetc(std::FILE* stream);
int __real_fclose(std::FILE* stream);

int __wrap_fgetc(std::FILE* stream) {
    if (watching && !dac_at_first_fgetc) dac_at_first_fgetc = dac_now();
    return __real_fgetc(stream);
}

int __wrap_fclose(std::FILE* stream) {
    if (watching) dac_at_fclose = dac_now();
    return __real_fclose(stream);
}
}

namespace vga400::test {
namespace {

class LoadOrder : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        dac_at_first_fgetc.reset();
        dac_at_fclose.reset();
        watching = true;
    }
    void TearDown() override { watching = false; }
};

TEST_F(LoadOrder, ReadPcxSetsThePaletteBeforeItDecodesAPixel) {
    Bytes file = pcx_header_bytes(0, 0);
    file += {7};
    file += pcx_palette_tail(0x84);
    DacEntries before = dac_now();
    std::int8_t* block = read_pcx(write_scratch_file("order.pcx", file).c_str());
    DacEntries want;
    want.fill(0x21);
    ASSERT_NE(before, want);
    ASSERT_TRUE(dac_at_first_fgetc) << "the pixel codes are read with fgetc";
    EXPECT_EQ(*dac_at_first_fgetc, want);
    EXPECT_EQ(block[0], 7);
    farfree(block);
}

TEST_F(LoadOrder, LoadCelSetsThePaletteOnlyAfterItsFileIsClosed) {
    Bytes palette = repeat(768, 0x2A);
    DacEntries before = dac_now();
    std::uint16_t width = 0, height = 0;
    std::int8_t* block =
        load_cel(write_scratch_file("order.cel", cel_bytes(3, 2, palette, repeat(6, 1))).c_str(), &width, &height);
    ASSERT_TRUE(dac_at_fclose);
    EXPECT_EQ(*dac_at_fclose, before) << "the DAC is unchanged while the file is read";
    DacEntries want;
    want.fill(0x2A);
    EXPECT_EQ(dac_now(), want);
    farfree(block);
}

}  // namespace
}  // namespace vga400::test
