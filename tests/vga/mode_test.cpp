// Entering the planar mode, page fills, palette load and register control,
// observed in the recording and in the adapter.
#include <gtest/gtest.h>

#include <array>

#include "platform/adapter/bios_modes.h"
#include "platform/pc.h"
#include "tests/support/accesses.h"
#include "tests/support/adapter_memory.h"
#include "tests/support/machine_fixture.h"
#include "vga/vga.h"

namespace vga400 {
namespace {

using K = Access::Kind;
using test::in8;
using test::out8;

// Drives the mode entries, page clears, palette load and register helpers, then checks the exact
// list of recorded accesses, the adapter's registers and planes, or the frame shown. Many tests
// first spoil the state with scribble, a write mode or a narrow map mask, so that a step left out
// would show. The recording grows across calls, so forget_accesses has to come right before the
// call whose accesses are compared from the start of the list.
class ModeTest : public test::MachineTest {
protected:
    std::uint8_t crtc(std::uint8_t index) { return vga().crtc().reg(static_cast<Crtc::Index>(index)); }
    // The start address high byte, put straight into the adapter.
    void show_from(std::uint8_t start_high) {
        // The index port selects the register that the data port then writes, so the order is
        // fixed. With a low byte of zero, 0x7D gives start address 0x7D00 = 32000, where the page
        // at segment 0xA7D0 begins.
        vga().out(0x3D4, Crtc::kStartAddressHigh);
        vga().out(0x3D5, start_high);
    }
    std::uint16_t start_address() { return static_cast<std::uint16_t>(vga().crtc().start_address()); }

    // Fills every plane byte with a pattern, so that clears show.
    void scribble() {
        // No cell becomes zero, because the addresses are far smaller than 0x5A5A5A5A, and
        // neighbouring cells differ, so a store that lands at the wrong address shows as well as a
        // missing one.
        test::write_cells(vga(), 0, VgaAdapter::kPlaneSize, [](std::uint32_t a) { return 0x5A5A5A5Au ^ a; });
    }
};

TEST_F(ModeTest, Set320By400ModeMakesTheExactStepsInOrder) {
    set320by400mode();
    const auto& a = accesses();
    // One mode set, three read-modify-write triples, the map mask word, 32768 clearing words, and
    // three more triples.
    ASSERT_EQ(a.size(), 1u + 9 + 1 + 32768 + 9);
    std::vector<Access> head(a.begin(), a.begin() + 11);
    // The mask word comes last because the clear depends on it: with chain-4 off and four planes
    // enabled, one stored word clears two bytes in each plane, and 32768 words cover the 64K
    // window. The first triple works out as 0x0E AND 0xF7 = 0x06, which OR 0x04 leaves at 0x06.
    std::vector<Access> expected_head = {
        {K::mode, 0x13},           out8(0x3C4, 0x04), in8(0x3C5, 0x0E),  out8(0x3C5, 0x06),  // AND F7h, OR 04h
        out8(0x3CE, 0x05),         in8(0x3CF, 0x40),  out8(0x3CF, 0x40),                     // AND EFh
        out8(0x3CE, 0x06),         in8(0x3CF, 0x05),  out8(0x3CF, 0x05),                     // AND FDh
        {K::out16, 0x3C4, 0x0F02},
    };
    EXPECT_EQ(head, expected_head);
    for (std::uint32_t i = 0; i < 32768; ++i) {
        const Access& store = a[11 + i];
        ASSERT_EQ(store, (Access{K::st16, 0xA000, 2 * i, 0})) << "store " << i;
    }
    std::vector<Access> tail(a.end() - 9, a.end());
    std::vector<Access> expected_tail = {
        out8(0x3D4, 0x09), in8(0x3D5, 0x41), out8(0x3D5, 0x40),  // AND E0h
        out8(0x3D4, 0x14), in8(0x3D5, 0x40), out8(0x3D5, 0x00),  // AND BFh
        out8(0x3D4, 0x17), in8(0x3D5, 0xA3), out8(0x3D5, 0xE3),  // OR 40h
    };
    EXPECT_EQ(tail, expected_tail);
}

TEST_F(ModeTest, Set320By400ModeLeavesTheStateTheLibraryBuildsOn) {
    bios_set_mode(0x13);
    scribble();
    set320by400mode();
    EXPECT_EQ(vga().graphics().write_mode(), 0u);
    EXPECT_EQ(vga().graphics().regs().mode, 0x40);
    EXPECT_EQ(vga().sequencer().regs().map_mask, 0x0F);
    EXPECT_FALSE(vga().sequencer().chain4());
    EXPECT_EQ(start_address(), 0);
    EXPECT_EQ(vga().attribute().regs().horizontal_pel_panning, 0);
    // 0x28 is 40 words, or 80 bytes a row in each plane; at one pixel per plane byte, four planes
    // make 320 pixels.
    EXPECT_EQ(crtc(0x13), 0x28) << "the offset is kept";
    for (std::uint32_t a = 0; a < VgaAdapter::kPlaneSize; ++a) ASSERT_EQ(vga().planes()[a], 0u) << a;
    Frame shown = pc().screen();
    ASSERT_EQ(shown.width, 320);
    ASSERT_EQ(shown.height, 400);
    EXPECT_EQ(shown.pixels, std::vector<std::uint8_t>(320 * 400, 0));
    EXPECT_EQ(shown.palette, default_palette_256()) << "no DAC entry is loaded by the mode entry";
    show_from(0x7D);  // page 1 is colour 0 too
    EXPECT_EQ(pc().screen().pixels, std::vector<std::uint8_t>(320 * 400, 0));
}

TEST_F(ModeTest, ASecondModeEntryClearsAgainAndGivesTheSameState) {
    set320by400mode();
    // A copy, not a reference, so it keeps the state of the first entry while the planes and the
    // write mode are disturbed below.
    VgaAdapter first = vga();
    scribble();
    set_write_mode(1);
    set320by400mode();
    EXPECT_EQ(vga().planes(), first.planes());
    EXPECT_EQ(vga().graphics().regs().mode, first.graphics().regs().mode);
    EXPECT_EQ(vga().crtc(), first.crtc());
    EXPECT_EQ(vga().sequencer().regs().memory_mode, first.sequencer().regs().memory_mode);
}

TEST_F(ModeTest, ClearScreenFillsOnePageOnly) {
    struct Case {
        std::uint16_t vseg;
        std::uint16_t color;
        std::uint8_t fill;
    };
    for (Case c :
         {Case{0xA000, 200, 200}, Case{0xA7D0, 200, 200}, Case{0xA000, 0x1C8, 0xC8}, Case{0xA7D0, 0xFF07, 7}}) {
        set320by400mode();
        scribble();
        VgaAdapter before = vga();
        forget_accesses();
        set_plane_enable();  // any mask on entry
        // The low byte 02 selects the map mask and the high byte 01 leaves just plane 0 enabled.
        // clear_screen has to open the other planes itself, or three quarters of the page would
        // keep the pattern.
        port_out16(0x3C4, 0x0102);
        forget_accesses();
        clear_screen(c.color, c.vseg);
        ASSERT_EQ(accesses().size(), 1u + 16000);
        EXPECT_EQ(accesses()[0], (Access{K::out16, 0x3C4, 0x0F02}));
        // Access 0 is the mask word, so index 16000 is the last store: offset 2 * 15999 = 0x7CFE.
        // Multiplying by 0x101 puts the fill in both bytes of the word, 0xC8 becoming 0xC8C8.
        EXPECT_EQ(accesses()[16000], (Access{K::st16, c.vseg, 0x7CFE, c.fill * 0x101u}));
        std::uint32_t page = (c.vseg - 0xA000u) * 16;
        for (std::uint32_t a = 0; a < VgaAdapter::kPlaneSize; ++a) {
            // A page is 80 * 400 = 32000 bytes, so page 1 covers 32000 to 63999 and the bytes from
            // 64000 up must survive either clear.
            bool inside = a >= page && a < page + 32000;
            ASSERT_EQ(vga().planes()[a], inside ? c.fill * 0x01010101u : before.planes()[a]) << std::hex << a;
        }
        EXPECT_EQ(vga().sequencer().regs().map_mask, 0x0F);
    }
}

TEST_F(ModeTest, SetWriteModeChangesBitsZeroAndOneOnly) {
    set320by400mode();
    forget_accesses();
    set_write_mode(1);
    std::vector<Access> expected = {out8(0x3CE, 0x05), in8(0x3CF, 0x40), out8(0x3CF, 0x41)};
    EXPECT_EQ(accesses(), expected);
    EXPECT_EQ(vga().graphics().write_mode(), 1u);
    set_write_mode(0);
    EXPECT_EQ(vga().graphics().regs().mode, 0x40) << "the 256-colour bit stays";
    set_write_mode(0x103);  // only the low byte counts
    EXPECT_EQ(vga().graphics().regs().mode, 0x43);
}

TEST_F(ModeTest, SetPlaneEnableIsOneSixteenBitWrite) {
    set320by400mode();
    port_out16(0x3C4, 0x0402);
    forget_accesses();
    set_plane_enable();
    EXPECT_EQ(accesses(), (std::vector<Access>{{K::out16, 0x3C4, 0x0F02}}));
    EXPECT_EQ(vga().sequencer().regs().map_mask, 0x0F);
}

// Entries of the standard mode-13h DAC table, read back through the DAC's
// ports after each mode entry: the 16 colours, the greys, the hue wheels
// of three intensities and the black tail.
TEST_F(ModeTest, TheModeSetLoadsTheStandardPalette) {
    struct Entry {
        std::uint8_t index, red, green, blue;
    };
    const Entry entries[] = {
        {0, 0, 0, 0},      {1, 0, 0, 42},    {6, 42, 21, 0},   {7, 42, 42, 42},   {8, 21, 21, 21},  {12, 63, 21, 21},
        {15, 63, 63, 63},  {16, 0, 0, 0},    {17, 5, 5, 5},    {23, 24, 24, 24},  {31, 63, 63, 63}, {32, 0, 0, 63},
        {35, 47, 0, 63},   {50, 0, 63, 31},  {70, 47, 63, 31}, {120, 0, 28, 0},   {121, 0, 28, 7},  {123, 0, 28, 21},
        {170, 20, 28, 24}, {180, 16, 0, 16}, {200, 8, 8, 16},  {247, 11, 12, 16}, {248, 0, 0, 0},   {255, 0, 0, 0},
    };
    for (void (*enter)() : {vga320x200, set320by400mode}) {
        enter();
        for (const Entry& e : entries) {
            port_out8(0x3C7, e.index);
            // The DAC hands out red, green and blue on successive reads of one port. Declarators
            // in a declaration are initialised from left to right, so the reads keep that order;
            // as function arguments they would not be sure to.
            const std::uint8_t red = port_in8(0x3C9), green = port_in8(0x3C9), blue = port_in8(0x3C9);
            EXPECT_EQ((std::array<std::uint8_t, 3>{red, green, blue}), (std::array{e.red, e.green, e.blue}))
                << "entry " << int{e.index};
        }
    }
}

TEST_F(ModeTest, PaleteSetLoadsAll256EntriesThroughTheBios) {
    set320by400mode();
    std::uint8_t pal[768];
    // The mask keeps values within the DAC's six bits. Entry n starts at 21 * n mod 64, so
    // neighbouring entries differ and a shifted load is noticed.
    for (int i = 0; i < 768; ++i) pal[i] = static_cast<std::uint8_t>((i * 7) & 0x3F);
    VgaAdapter before = vga();
    forget_accesses();
    palete_set(pal);
    ASSERT_EQ(accesses().size(), 1u);
    EXPECT_EQ(accesses()[0].kind, K::dac);
    EXPECT_EQ(accesses()[0].a, 0u);
    EXPECT_EQ(accesses()[0].b, 256u);
    EXPECT_EQ(accesses()[0].bytes, std::vector<std::uint8_t>(pal, pal + 768));
    EXPECT_TRUE(std::equal(pal, pal + 768, vga().dac().entries().begin()));
    EXPECT_EQ(vga().graphics().regs().mode, before.graphics().regs().mode);
    EXPECT_EQ(vga().sequencer().regs().map_mask, before.sequencer().regs().map_mask);
    EXPECT_EQ(vga().planes(), before.planes());
}

TEST_F(ModeTest, BiosModesReplaceThePlanarState) {
    set320by400mode();
    // Write mode, map mask and start address are all moved off their defaults, so the checks below
    // show the BIOS mode sets restoring them.
    set_write_mode(1);
    port_out16(0x3C4, 0x0302);
    show_from(0x7D);
    forget_accesses();
    vga320x200();
    EXPECT_EQ(accesses(), (std::vector<Access>{{K::mode, 0x13}}));
    EXPECT_TRUE(vga().sequencer().chain4());
    Frame linear = pc().screen();
    EXPECT_EQ(linear.width, 320);
    EXPECT_EQ(linear.height, 200);

    vga720x350();
    EXPECT_EQ(accesses().back(), (Access{K::mode, 0x03}));
    EXPECT_FALSE(vga().attribute().graphics_mode());
    EXPECT_EQ(vga().crtc().start_address(), 0u);
    EXPECT_EQ(vga().graphics().write_mode(), 0u);
    EXPECT_EQ(vga().sequencer().regs().map_mask, 0x03);
}

}  // namespace
}  // namespace vga400
