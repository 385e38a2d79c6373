// The adapter model on what the driver and library rely on: the CPU data
// path, the planar layout, scanout, the attribute flip-flop and the DAC,
// all driven through the ports and CPU accesses.
#include <gtest/gtest.h>

#include "platform/adapter/bios_modes.h"
#include "platform/adapter/scanout.h"
#include "platform/adapter/vga_adapter.h"
#include "tests/support/adapter_memory.h"

namespace vga400 {
namespace {

constexpr std::uint32_t kA000 = 0xA0000;

void write_indexed(VgaAdapter& vga, std::uint16_t port, std::uint8_t index, std::uint8_t value) {
    vga.out(port, index);
    vga.out(port + 1, value);
}

std::uint8_t read_indexed(VgaAdapter& vga, std::uint16_t port, std::uint8_t index) {
    vga.out(port, index);
    return vga.in(port + 1, 0);
}

// Mode 13h turned planar the way the driver does it.
VgaAdapter planar_adapter() {
    VgaAdapter vga;
    bios_load_mode(vga, 0x13);
    write_indexed(vga, 0x3C4, 0x04, 0x06);
    write_indexed(vga, 0x3CE, 0x05, 0x40);
    write_indexed(vga, 0x3CE, 0x06, 0x05);
    write_indexed(vga, 0x3D4, 0x09, 0x40);
    write_indexed(vga, 0x3D4, 0x14, 0x00);
    write_indexed(vga, 0x3D4, 0x17, 0xE3);
    return vga;
}

TEST(AdapterDataPath, ChainFourOffGivesOnePlaneByteForEachMapMaskBit) {
    VgaAdapter vga = planar_adapter();
    write_indexed(vga, 0x3C4, 0x02, 0x04);  // plane 2 only
    vga.store(kA000 + 8025, 0x5A);
    for (unsigned plane = 0; plane < 4; ++plane)
        EXPECT_EQ(vga.plane_byte(plane, 8025), plane == 2 ? 0x5A : 0) << "plane " << plane;
    write_indexed(vga, 0x3C4, 0x02, 0x0B);  // planes 0, 1, 3
    vga.store(kA000 + 100, 0x11);
    EXPECT_EQ(vga.planes()[100], 0x11001111u);
}

TEST(AdapterDataPath, ReadLoadsAllFourLatchesAndReturnsTheReadMapPlane) {
    VgaAdapter vga = planar_adapter();
    test::write_cell(vga, 300, 0x44332211);
    write_indexed(vga, 0x3CE, 0x04, 0x02);
    EXPECT_EQ(vga.load(kA000 + 300), 0x33);
    EXPECT_EQ(vga.latches(), 0x44332211u);
}

TEST(AdapterDataPath, WriteModeOneCopiesTheLatchesIntoEveryEnabledPlane) {
    VgaAdapter vga = planar_adapter();
    test::write_cell(vga, 10, 0xDDCCBBAA);
    test::write_cell(vga, 20, 0x01010101);
    write_indexed(vga, 0x3CE, 0x05, 0x41);  // write mode 1
    vga.load(kA000 + 10);
    vga.store(kA000 + 20, 0x00);  // the value written is irrelevant
    EXPECT_EQ(vga.planes()[20], 0xDDCCBBAAu);
    write_indexed(vga, 0x3C4, 0x02, 0x05);  // planes 0 and 2 only
    test::write_cell(vga, 30, 0x77777777);
    vga.store(kA000 + 30, 0xFF);
    EXPECT_EQ(vga.planes()[30], 0x77CC77AAu);
}

TEST(AdapterDataPath, WriteModesHonourSetResetLogicAndBitMask) {
    struct Case {
        const char* name;
        std::uint8_t mode, set_reset, enable, rotate, bit_mask, cpu;
        std::uint32_t latches, expected;
    };
    const Case cases[] = {
        {"mode 0 plain", 0x40, 0x0, 0x0, 0x00, 0xFF, 0x3C, 0x00000000, 0x3C3C3C3C},
        {"mode 0 set/reset on planes 0 and 3", 0x40, 0x9, 0x9, 0x00, 0xFF, 0x3C, 0, 0xFF3C3CFF},
        {"mode 0 rotate 4", 0x40, 0x0, 0x0, 0x04, 0xFF, 0x3C, 0, 0xC3C3C3C3},
        {"mode 0 AND with latches", 0x40, 0x0, 0x0, 0x08, 0xFF, 0x0F, 0x3333FFFF, 0x03030F0F},
        {"mode 0 XOR, bit mask F0", 0x40, 0x0, 0x0, 0x18, 0xF0, 0xFF, 0x12345678, 0xE2C4A688},
        {"mode 2 colour 5", 0x42, 0x0, 0x0, 0x00, 0x0F, 0x05, 0xF0F0F0F0, 0xF0FFF0FF},
        {"mode 3 set/reset under rotated mask", 0x43, 0x6, 0x0, 0x00, 0xFF, 0x81, 0x00000000, 0x00818100},
    };
    for (const Case& c : cases) {
        VgaAdapter vga = planar_adapter();
        test::write_cell(vga, 5, c.latches);
        vga.load(kA000 + 5);
        write_indexed(vga, 0x3CE, 0x05, c.mode);
        write_indexed(vga, 0x3CE, 0x00, c.set_reset);
        write_indexed(vga, 0x3CE, 0x01, c.enable);
        write_indexed(vga, 0x3CE, 0x03, c.rotate);
        write_indexed(vga, 0x3CE, 0x08, c.bit_mask);
        vga.store(kA000 + 5, c.cpu);
        EXPECT_EQ(vga.planes()[5], c.expected) << c.name;
    }
}

TEST(AdapterDataPath, ReadModeOneComparesColours) {
    VgaAdapter vga = planar_adapter();
    test::write_cell(vga, 0, 0x00FF0F00);  // colour 6 in pixels 0-3, colour 4 in pixels 4-7
    write_indexed(vga, 0x3CE, 0x05, 0x48);
    write_indexed(vga, 0x3CE, 0x02, 0x06);
    EXPECT_EQ(vga.load(kA000), 0x0F);
    write_indexed(vga, 0x3CE, 0x07, 0x04);  // only plane 2 counts
    EXPECT_EQ(vga.load(kA000), 0xFF);
}

TEST(AdapterDataPath, ChainFourSpreadsConsecutiveBytesOverThePlanes) {
    VgaAdapter vga;
    bios_load_mode(vga, 0x13);
    for (std::uint8_t i = 0; i < 8; ++i) vga.store(kA000 + 320 + i, static_cast<std::uint8_t>(0x10 + i));
    EXPECT_EQ(vga.planes()[320], 0x13121110u);
    EXPECT_EQ(vga.planes()[324], 0x17161514u);
    EXPECT_EQ(vga.load(kA000 + 322), 0x12);
}

TEST(AdapterDataPath, NothingOutsideTheMemoryWindowIsTouched) {
    VgaAdapter vga = planar_adapter();
    vga.store(0x9FFFF, 0x55);
    vga.store(0xB0000, 0x55);
    EXPECT_EQ(vga.load(0xB0000), 0xFF);
    for (std::uint32_t v : vga.planes()) ASSERT_EQ(v, 0u);
}

TEST(AdapterScanout, PlanarModeShows320By400FromTheStartAddressWithPanning) {
    VgaAdapter vga = planar_adapter();
    // A recognisable byte per pixel: plane k of address a holds (a + k) & 0xFF.
    test::write_cells(vga, 0, VgaAdapter::kPlaneSize, [](std::uint32_t a) {
        std::uint32_t cell = 0;
        for (unsigned k = 0; k < 4; ++k) cell |= ((a * 4 + k) & 0xFFu) << (8 * k);
        return cell;
    });

    struct Case {
        std::uint16_t start;
        std::uint8_t panning;
    };
    for (Case c : {Case{0, 0}, Case{80, 0}, Case{32000, 0}, Case{78, 4}, Case{65500, 2}, Case{3, 6}}) {
        write_indexed(vga, 0x3D4, 0x0C, c.start >> 8);
        write_indexed(vga, 0x3D4, 0x0D, c.start & 0xFF);
        vga.in(0x3DA, 0);
        vga.out(0x3C0, 0x33);
        vga.out(0x3C0, c.panning);
        Frame frame;
        scan_out(vga, frame);
        ASSERT_EQ(frame.width, 320);
        ASSERT_EQ(frame.height, 400);
        for (int y : {0, 1, 199, 399})
            for (int x : {0, 1, 2, 3, 4, 317, 318, 319}) {
                unsigned p = x + c.panning / 2;
                std::uint32_t address = (c.start + y * 80u + p / 4) & 0xFFFF;
                EXPECT_EQ(frame.at(x, y), vga.plane_byte(p & 3, address))
                    << "start " << c.start << " pan " << int(c.panning) << " at " << x << "," << y;
            }
    }
}

TEST(AdapterScanout, ModeThirteenShowsTheLinear320By200Picture) {
    VgaAdapter vga;
    bios_load_mode(vga, 0x13);
    for (std::uint32_t i = 0; i < 64000; ++i) vga.store(kA000 + i, static_cast<std::uint8_t>(i % 251));
    Frame frame;
    scan_out(vga, frame);
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 320; x += 3) ASSERT_EQ(frame.at(x, y), (y * 320 + x) % 251) << x << "," << y;
    EXPECT_EQ(frame.palette, default_palette_256());
}

TEST(AdapterScanout, PaletteAddressSourceOffBlanksTheScreen) {
    VgaAdapter vga = planar_adapter();
    test::write_cells(vga, 0, VgaAdapter::kPlaneSize, [](std::uint32_t) { return 0x07070707u; });
    vga.in(0x3DA, 0);
    vga.out(0x3C0, 0x13);  // index without bit 5
    Frame frame;
    scan_out(vga, frame);
    EXPECT_EQ(frame.at(10, 10), 0);
}

TEST(AdapterAttribute, FlipFlopAlternatesAndAStatusReadResetsIt) {
    VgaAdapter vga = planar_adapter();
    vga.in(0x3DA, 0);
    vga.out(0x3C0, 0x33);
    vga.out(0x3C0, 0x04);  // data: panning 4
    vga.out(0x3C0, 0x33);  // index again
    EXPECT_EQ(vga.attribute().regs().horizontal_pel_panning, 4);
    vga.in(0x3DA, 0);  // back to index: the next write is an index
    vga.out(0x3C0, 0x33);
    vga.out(0x3C0, 0x06);
    EXPECT_EQ(vga.attribute().regs().horizontal_pel_panning, 6);
    EXPECT_EQ(vga.in(0x3C0, 0), 0x33);
}

TEST(AdapterDac, ThreeWritesAnEntryAndTheIndexWrapsFrom255To0) {
    VgaAdapter vga;
    vga.out(0x3C8, 255);
    for (std::uint8_t v : {1, 2, 3, 4, 5, 0xFF}) vga.out(0x3C9, v);
    EXPECT_EQ(vga.dac().entries()[765], 1);
    EXPECT_EQ(vga.dac().entries()[767], 3);
    EXPECT_EQ(vga.dac().entries()[0], 4);
    EXPECT_EQ(vga.dac().entries()[2], 0x3F);  // six bits kept
    EXPECT_EQ(vga.in(0x3C8, 0), 1);
    vga.out(0x3C8, 7);
    vga.out(0x3C9, 9);  // a new index drops a half-written entry
    vga.out(0x3C8, 8);
    for (std::uint8_t v : {10, 11, 12}) vga.out(0x3C9, v);
    EXPECT_EQ(vga.dac().entries()[7 * 3], 0);
    vga.out(0x3C7, 8);
    EXPECT_EQ(vga.in(0x3C7, 0), 0x03);
    EXPECT_EQ(vga.in(0x3C9, 0), 10);
    EXPECT_EQ(vga.in(0x3C9, 0), 11);
    EXPECT_EQ(vga.in(0x3C9, 0), 12);
}

TEST(AdapterPorts, UnknownPortsIgnoreWritesAndReadFF) {
    VgaAdapter vga = planar_adapter();
    VgaAdapter before = vga;
    for (std::uint16_t port : {0x000, 0x060, 0x3B4, 0x3B5, 0x3D0, 0x3FF, 0xFFFF}) {
        vga.out(port, 0x12);
        EXPECT_EQ(vga.in(port, 0), 0xFF) << std::hex << port;
    }
    EXPECT_EQ(vga.crtc(), before.crtc());
    EXPECT_EQ(vga.planes(), before.planes());
}

TEST(AdapterCrtc, ProtectBitGuardsTheTimingRegisters) {
    VgaAdapter vga;
    bios_load_mode(vga, 0x13);  // CRTC 11h = 8Eh: registers 0-7 protected
    write_indexed(vga, 0x3D4, 0x00, 0x12);
    EXPECT_EQ(read_indexed(vga, 0x3D4, 0x00), 0x5F);
    write_indexed(vga, 0x3D4, 0x11, 0x0E);
    write_indexed(vga, 0x3D4, 0x00, 0x12);
    EXPECT_EQ(read_indexed(vga, 0x3D4, 0x00), 0x12);
}

TEST(AdapterTiming, ModeThirteenRunsAt70HzWithATwoLineRetrace) {
    VgaAdapter vga;
    bios_load_mode(vga, 0x13);
    RasterTiming t = vga.timing();
    EXPECT_EQ(t.lines_per_frame, 449u);
    EXPECT_EQ(t.display_lines, 400u);
    EXPECT_EQ(t.retrace_start, 0x19Cu);
    EXPECT_EQ(t.retrace_lines, 2u);
    EXPECT_NEAR(1e12 / static_cast<double>(t.frame()), 70.09, 0.01);
    EXPECT_NEAR(static_cast<double>(t.retrace_length()) / 1e6, 63.6, 0.1);  // microseconds
}

}  // namespace
}  // namespace vga400
