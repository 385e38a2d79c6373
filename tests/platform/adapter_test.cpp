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

// Each test builds its own adapter, sets it up through the mode loader or plain port writes, and
// compares plane memory, latches, registers or a scanned frame with values worked out by hand. CPU
// stores pass through the sequencer and graphics registers into four planes; scan_out turns the
// planes into pixels by the CRTC, attribute and DAC settings. Order matters twice: a load has to
// fill the latches before a store that uses them, and an input status read puts the attribute
// flip-flop back to index before 3C0h is written.
constexpr std::uint32_t kA000 = 0xA0000;

// Serves the sequencer, graphics and CRTC pairs, where data goes to the port after the index. The
// attribute controller takes both at 3C0h, so it needs write_attribute instead.
void write_indexed(VgaAdapter& vga, std::uint16_t port, std::uint8_t index, std::uint8_t value) {
    vga.out(port, index);
    vga.out(port + 1, value);
}

// Selecting the register moves the index, so a later bare read or write of the data port reaches
// this register.
std::uint8_t read_indexed(VgaAdapter& vga, std::uint16_t port, std::uint8_t index) {
    vga.out(port, index);
    return vga.in(port + 1, 0);
}

// Mode 13h turned planar the way the driver does it.
VgaAdapter planar_adapter() {
    VgaAdapter vga;
    bios_load_mode(vga, 0x13);
    // 06h clears the chain-4 bit and keeps odd/even off, so the CPU offset is the plane address
    // itself and the map mask alone picks the planes.
    write_indexed(vga, 0x3C4, 0x04, 0x06);
    write_indexed(vga, 0x3CE, 0x05, 0x40);
    write_indexed(vga, 0x3CE, 0x06, 0x05);
    write_indexed(vga, 0x3D4, 0x09, 0x40);
    // Doubleword addressing off here and byte addressing on in register 17h go together: the
    // display address then advances by one for each four pixels, 80 to a row.
    write_indexed(vga, 0x3D4, 0x14, 0x00);
    write_indexed(vga, 0x3D4, 0x17, 0xE3);
    return vga;
}

TEST(AdapterDataPath, ChainFourOffGivesOnePlaneByteForEachMapMaskBit) {
    VgaAdapter vga = planar_adapter();
    write_indexed(vga, 0x3C4, 0x02, 0x04);  // plane 2 only
    // Offset 8025 is row 100, byte 25 (100 * 80 + 25), so with plane 2 alone enabled this is the
    // pixel in column 102.
    vga.store(kA000 + 8025, 0x5A);
    for (unsigned plane = 0; plane < 4; ++plane)
        EXPECT_EQ(vga.plane_byte(plane, 8025), plane == 2 ? 0x5A : 0) << "plane " << plane;
    write_indexed(vga, 0x3C4, 0x02, 0x0B);  // planes 0, 1, 3
    vga.store(kA000 + 100, 0x11);
    // A cell packs plane 0 in its low byte and plane 3 in its high byte; the 00 is plane 2, which
    // mask 0Bh leaves out.
    EXPECT_EQ(vga.planes()[100], 0x11001111u);
}

TEST(AdapterDataPath, ReadLoadsAllFourLatchesAndReturnsTheReadMapPlane) {
    VgaAdapter vga = planar_adapter();
    test::write_cell(vga, 300, 0x44332211);
    write_indexed(vga, 0x3CE, 0x04, 0x02);
    // Read map 2 picks the third byte from the bottom, 33h, yet the load fills the latches of all
    // four planes.
    EXPECT_EQ(vga.load(kA000 + 300), 0x33);
    EXPECT_EQ(vga.latches(), 0x44332211u);
}

TEST(AdapterDataPath, WriteModeOneCopiesTheLatchesIntoEveryEnabledPlane) {
    VgaAdapter vga = planar_adapter();
    test::write_cell(vga, 10, 0xDDCCBBAA);
    test::write_cell(vga, 20, 0x01010101);
    write_indexed(vga, 0x3CE, 0x05, 0x41);  // write mode 1
    // The load is made for its side effect: it puts DDCCBBAAh in the latches, which the next two
    // stores write out.
    vga.load(kA000 + 10);
    vga.store(kA000 + 20, 0x00);  // the value written is irrelevant
    EXPECT_EQ(vga.planes()[20], 0xDDCCBBAAu);
    write_indexed(vga, 0x3C4, 0x02, 0x05);  // planes 0 and 2 only
    // The latches still hold cell 10 here. Planes 0 and 2 take AAh and CCh from them, while planes
    // 1 and 3 keep the 77h background.
    test::write_cell(vga, 30, 0x77777777);
    vga.store(kA000 + 30, 0xFF);
    EXPECT_EQ(vga.planes()[30], 0x77CC77AAu);
}

TEST(AdapterDataPath, WriteModesHonourSetResetLogicAndBitMask) {
    struct Case {
        const char* name;
        // The mode values are 40h, the 256-colour shift bit, plus the write mode. rotate holds the
        // count in bits 2-0 and the logic function in bits 4-3: 08h is AND, 18h is XOR.
        std::uint8_t mode, set_reset, enable, rotate, bit_mask, cpu;
        // latches is also what the cell holds before the store, so bits that the mask shuts out
        // come back unchanged.
        std::uint32_t latches, expected;
    };
    // In the XOR case FFh turns latches 12345678h into EDCBA987h, and mask F0h takes the high
    // nibbles from that and the low ones from the latches: E2C4A688h. In mode 2, colour 5 gives
    // FFh to planes 0 and 2 and 00h to the others, and mask 0Fh lets only the low nibbles through.
    // In mode 3 the CPU byte 81h acts as a further mask over the set/reset colour, here planes 1
    // and 2.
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
        // Fills the latches while the adapter still has its plain planar settings; the case's
        // registers follow, so they act on the store alone.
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
    // Bit 3 selects read mode 1: the load returns a 1 bit wherever the planes together equal the
    // colour compare value.
    write_indexed(vga, 0x3CE, 0x05, 0x48);
    write_indexed(vga, 0x3CE, 0x02, 0x06);
    // Bits 3-0 are set in planes 1 and 2, which is colour 6; bits 7-4 are set in plane 2 only,
    // colour 4, and do not match.
    EXPECT_EQ(vga.load(kA000), 0x0F);
    // Plane 2 is set in all eight bits and in the compare value, so with the other planes ignored
    // every bit matches.
    write_indexed(vga, 0x3CE, 0x07, 0x04);  // only plane 2 counts
    EXPECT_EQ(vga.load(kA000), 0xFF);
}

TEST(AdapterDataPath, ChainFourSpreadsConsecutiveBytesOverThePlanes) {
    VgaAdapter vga;
    bios_load_mode(vga, 0x13);
    // In chain-4 the low two address bits pick the plane and the plane address is the offset with
    // those bits cleared: 320 to 323 fill cell 320, 324 to 327 fill cell 324.
    for (std::uint8_t i = 0; i < 8; ++i) vga.store(kA000 + 320 + i, static_cast<std::uint8_t>(0x10 + i));
    EXPECT_EQ(vga.planes()[320], 0x13121110u);
    EXPECT_EQ(vga.planes()[324], 0x17161514u);
    EXPECT_EQ(vga.load(kA000 + 322), 0x12);
}

TEST(AdapterDataPath, NothingOutsideTheMemoryWindowIsTouched) {
    VgaAdapter vga = planar_adapter();
    // 9FFFFh is the last byte below the 64 KB window at A0000h and B0000h the first one above it,
    // so both edges are tried.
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
        // Each pixel byte is the low byte of its linear pixel number, 4a + k. Address 80, the
        // start of the second row, holds 40h in plane 0 because 320 & FFh is 40h.
        for (unsigned k = 0; k < 4; ++k) cell |= ((a * 4 + k) & 0xFFu) << (8 * k);
        return cell;
    });

    struct Case {
        // A plane address, so one step moves the picture by four pixels.
        std::uint16_t start;
        std::uint8_t panning;
    };
    // 80 moves down one row and 32000 a whole 400-row picture. 65500 runs off the end of the 64 KB
    // plane after 36 bytes, within the first row, so the wrap to address 0 is seen.
    for (Case c : {Case{0, 0}, Case{80, 0}, Case{32000, 0}, Case{78, 4}, Case{65500, 2}, Case{3, 6}}) {
        write_indexed(vga, 0x3D4, 0x0C, c.start >> 8);
        write_indexed(vga, 0x3D4, 0x0D, c.start & 0xFF);
        // The status read makes the next write to 3C0h an index. 33h is then register 13h with bit
        // 5 set, without which the screen would be blank.
        vga.in(0x3DA, 0);
        vga.out(0x3C0, 0x33);
        vga.out(0x3C0, c.panning);
        Frame frame;
        scan_out(vga, frame);
        ASSERT_EQ(frame.width, 320);
        ASSERT_EQ(frame.height, 400);
        for (int y : {0, 1, 199, 399})
            for (int x : {0, 1, 2, 3, 4, 317, 318, 319}) {
                // Panning counts half pixels in this mode. With panning 6 at x = 319, p is 322:
                // plane 2 of byte 80, which lies in the next row's memory.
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
    // 251 divides neither the row length nor a power of two, so a wrong row or plane offset shows:
    // row 1 begins with 320 % 251 = 69, not 0.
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
    // With 07h in every pixel, a 0 in the frame can come only from the blanked screen.
    test::write_cells(vga, 0, VgaAdapter::kPlaneSize, [](std::uint32_t) { return 0x07070707u; });
    vga.in(0x3DA, 0);
    vga.out(0x3C0, 0x13);  // index without bit 5
    Frame frame;
    scan_out(vga, frame);
    EXPECT_EQ(frame.at(10, 10), 0);
}

// Pixel (x, y) of the planar picture at start address 0, written through
// the ports and stores.
void put_planar_pixel(VgaAdapter& vga, int x, int y, std::uint8_t value) {
    // x & 3 is the plane and x / 4 the byte: pixel (5, 7) goes to plane 1 at address 561. The map
    // mask stays on that one plane afterwards.
    write_indexed(vga, 0x3C4, 0x02, static_cast<std::uint8_t>(1u << (x & 3)));
    vga.store(kA000 + static_cast<std::uint32_t>(y * 80 + x / 4), value);
}

// The status read comes first so that the first write is taken as the index whatever state the
// flip-flop was in. It uses 3DAh, so the miscellaneous output must select colour addressing.
void write_attribute(VgaAdapter& vga, std::uint8_t index, std::uint8_t value) {
    vga.in(0x3DA, 0);
    vga.out(0x3C0, index | 0x20);  // keep the screen on
    vga.out(0x3C0, value);
}

TEST(AdapterScanout, ThePelMaskAndsEveryPixelAndTheDacStaysAsItIs) {
    struct Case {
        std::uint8_t mask, shown;
    };
    // The mask is ANDed with the pixel on its way to the DAC: 5Ah & 0Fh = 0Ah and 5Ah & F0h = 50h.
    for (Case c : {Case{0xFF, 0x5A}, Case{0x0F, 0x0A}, Case{0xF0, 0x50}, Case{0x00, 0x00}}) {
        VgaAdapter vga = planar_adapter();
        put_planar_pixel(vga, 5, 7, 0x5A);
        vga.out(0x3C6, c.mask);
        EXPECT_EQ(vga.in(0x3C6, 0), c.mask);
        Frame frame;
        scan_out(vga, frame);
        EXPECT_EQ(frame.at(5, 7), c.shown) << "mask " << std::hex << int(c.mask);
        EXPECT_EQ(frame.at(6, 7), 0) << "mask " << std::hex << int(c.mask);
        EXPECT_EQ(frame.palette, default_palette_256()) << "the mask acts on the index, not the entries";
    }
}

// In the 256-colour mode the attribute controller sends each half of a pixel
// through the palette registers: the low four bits of register (pixel >> 4)
// give bits 7-4, of register (pixel & 0Fh) bits 3-0.
TEST(AdapterScanout, TheAttributePaletteMapsEachNibbleIn256ColourMode) {
    VgaAdapter vga;
    bios_load_mode(vga, 0x13);
    const std::uint8_t pixels[] = {0x35, 0x00, 0x53, 0xF0, 0x77};
    for (std::uint32_t x = 0; x < std::size(pixels); ++x) vga.store(kA000 + x, pixels[x]);
    write_attribute(vga, 0x03, 0x1C);  // bits 4 and 5 do not reach the DAC index
    write_attribute(vga, 0x05, 0x0A);
    write_attribute(vga, 0x00, 0x09);
    write_attribute(vga, 0x0F, 0x3F);
    // The pair written last left the flip-flop at index, so this selects register 3 with the
    // screen still on, and 3C1h reads it back.
    vga.out(0x3C0, 0x23);
    EXPECT_EQ(vga.in(0x3C1, 0), 0x1C) << "the register keeps its six bits";
    Frame frame;
    scan_out(vga, frame);
    // Pixel 35h takes Ch from register 3 (1Ch) and Ah from register 5 (0Ah), giving CAh; 53h gives
    // the same two swapped. 77h goes through register 7, which still has the mode's value and
    // changes nothing.
    const std::uint8_t shown[] = {0xCA, 0x99, 0xAC, 0xF9, 0x77};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(frame.at(x, 0), shown[x]) << "pixel " << x;
    EXPECT_EQ(frame.at(10, 199), 0x99) << "an untouched pixel 00h through register 0";
}

// Odd/even addressing (text mode 3): an even CPU address reaches planes 0
// and 2, an odd one planes 1 and 3, both at the even plane address; reads
// take the plane from read map select bit 1 and the address's bit 0.
TEST(AdapterDataPath, OddEvenAddressingPairsThePlanes) {
    VgaAdapter vga;
    bios_load_mode(vga, 0x03);
    constexpr std::uint32_t kB800 = 0xB8000;
    EXPECT_EQ(vga.planes()[0], 0x00000720u) << "the mode set's blank: a space, grey on black";
    // The blank covers plane addresses 0 to 7FFFh, and the cell just after it is still zero.
    EXPECT_EQ(vga.planes()[0x7FFF], 0x00000720u);
    EXPECT_EQ(vga.planes()[0x8000], 0u);
    vga.store(kB800 + 0, 'H');
    vga.store(kB800 + 1, 0x1F);
    EXPECT_EQ(vga.planes()[0], 0x00001F48u) << "map mask 03h: planes 0 and 1";
    EXPECT_EQ(vga.planes()[1], 0x00000720u) << "the odd plane address is not reached";
    write_indexed(vga, 0x3C4, 0x02, 0x0F);
    vga.store(kB800 + 6, 0xAA);
    vga.store(kB800 + 7, 0xBB);
    // The even store reached planes 0 and 2 and the odd one planes 1 and 3, both at address 6.
    EXPECT_EQ(vga.planes()[6], 0xBBAABBAAu);
    EXPECT_EQ(vga.load(kB800 + 1), 0x1F);
    EXPECT_EQ(vga.load(kB800 + 0), 'H');
    // With read map bit 1 set, even addresses read plane 2 and odd ones plane 3 instead of 0 and
    // 1.
    write_indexed(vga, 0x3CE, 0x04, 0x02);
    write_indexed(vga, 0x3C4, 0x02, 0x04);
    vga.store(kB800 + 6, 0xCC);  // plane 2 only
    EXPECT_EQ(vga.load(kB800 + 6), 0xCC);
    EXPECT_EQ(vga.load(kB800 + 7), 0xBB);
    EXPECT_EQ(vga.latches(), 0xBBCCBBAAu);
    EXPECT_EQ(vga.load(kB800 + 0x8000), 0xFF) << "the window ends after 32 KB";
}

// Whatever a register write changes in the data path shows at the very next
// store or load: nothing is left over from before it.
TEST(AdapterDataPath, EachRegisterWriteTakesEffectAtTheNextAccess) {
    struct Write {
        std::uint16_t port;
        std::uint8_t index, value;
    };
    struct Case {
        const char* name;
        std::vector<Write> writes;
        // The CPU address with the window base included. It can differ from the plane address:
        // with chain-4 on, offset 41 is plane 1 of address 40.
        std::uint32_t linear;
        std::uint32_t address;  // the plane address looked at
        std::uint32_t expected;
    };
    // Cell 40 holds 0x44332211 and is in the latches; the store writes 5Ah.
    const Case cases[] = {
        {"map mask 04h", {{0x3C4, 0x02, 0x04}}, kA000 + 40, 40, 0x445A2211},
        {"map mask 00h", {{0x3C4, 0x02, 0x00}}, kA000 + 40, 40, 0x44332211},
        {"map mask 09h", {{0x3C4, 0x02, 0x09}}, kA000 + 40, 40, 0x5A33225A},
        {"chain-4 on, map mask 0Eh", {{0x3C4, 0x04, 0x0E}, {0x3C4, 0x02, 0x0E}}, kA000 + 41, 40, 0x44335A11},
        {"chain-4 on, plane 0 masked off", {{0x3C4, 0x04, 0x0E}, {0x3C4, 0x02, 0x0E}}, kA000 + 40, 40, 0x44332211},
        {"odd/even on", {{0x3C4, 0x04, 0x02}}, kA000 + 41, 40, 0x5A335A11},
        {"write mode 1", {{0x3CE, 0x05, 0x41}}, kA000 + 80, 80, 0x44332211},
        {"bit mask 0Fh", {{0x3CE, 0x08, 0x0F}}, kA000 + 40, 40, 0x4A3A2A1A},
        {"set/reset on plane 1", {{0x3CE, 0x00, 0x02}, {0x3CE, 0x01, 0x02}}, kA000 + 40, 40, 0x5A5AFF5A},
        {"rotate 4", {{0x3CE, 0x03, 0x04}}, kA000 + 40, 40, 0xA5A5A5A5},
        {"memory map B8000h", {{0x3CE, 0x06, 0x0D}}, kA000 + 40, 40, 0x44332211},
        {"memory map B8000h, store there", {{0x3CE, 0x06, 0x0D}}, 0xB8000 + 40, 40, 0x5A5A5A5A},
    };
    for (const Case& c : cases) {
        VgaAdapter vga = planar_adapter();
        test::write_cell(vga, 40, 0x44332211);
        // The load has to come before the register writes: the write mode 1 and bit mask cases
        // need these latches, and once the memory map has moved to B8000h a load here would miss
        // the window.
        vga.load(kA000 + 40);
        for (const Write& w : c.writes) write_indexed(vga, w.port, w.index, w.value);
        vga.store(c.linear, 0x5A);
        EXPECT_EQ(vga.planes()[c.address], c.expected) << c.name;
    }
}

TEST(AdapterDataPath, AModeSetGivesTheModesDataPathAtOnce) {
    VgaAdapter vga = planar_adapter();
    // Write mode 1 and a mask of plane 0 alone are left behind on purpose; if either outlived the
    // mode set, 66h could not reach plane 2.
    write_indexed(vga, 0x3CE, 0x05, 0x41);  // write mode 1
    write_indexed(vga, 0x3C4, 0x02, 0x01);
    bios_load_mode(vga, 0x13);
    vga.store(kA000 + 6, 0x66);
    // Offset 6 under chain-4 is plane 2 of address 4.
    EXPECT_EQ(vga.planes()[4], 0x00660000u) << "chain-4, write mode 0, all planes";
}

// The cached frame is made again after any change of what the picture shows,
// and only then.
TEST(AdapterScanout, TheCachedFrameFollowsEveryPortWriteAndStore) {
    VgaAdapter vga = planar_adapter();
    ScanoutCache cache;
    Frame fresh;
    // Compares the cache with a direct scan-out. Each call also brings the cache up to date, so
    // every later step has to make it stale again by itself.
    auto expect_current = [&](const char* after) {
        scan_out(vga, fresh);
        EXPECT_EQ(cache.frame(vga), fresh) << "after " << after;
    };
    expect_current("the mode set");
    put_planar_pixel(vga, 0, 0, 0x21);
    expect_current("a store");
    write_indexed(vga, 0x3D4, 0x0D, 0x50);
    expect_current("a start address write");
    vga.out(0x3C8, 0x21);
    for (std::uint8_t v : {1, 2, 3}) vga.out(0x3C9, v);
    expect_current("a DAC entry");
    vga.out(0x3C6, 0x0F);
    expect_current("a pel mask");
    write_attribute(vga, 0x01, 0x07);
    expect_current("an attribute palette register");
    write_attribute(vga, 0x13, 0x02);
    expect_current("a panning");
    // Taken after the last comparison, when the cached frame is current.
    std::uint64_t generation = vga.generation();
    const Frame* cached = &cache.frame(vga);
    vga.load(kA000);
    vga.in(0x3DA, 0);
    vga.store(0x9FFFF, 0x12);  // outside the window
    EXPECT_EQ(vga.generation(), generation) << "loads, status reads and stores outside the window show nothing new";
    EXPECT_EQ(&cache.frame(vga), cached);
}

// Bit 0 of the miscellaneous output selects the CRTC's and input status 1's
// addresses: 3D4h/3D5h/3DAh with it set, 3B4h/3B5h/3BAh with it clear; the
// other addresses then answer as unknown ports.
TEST(AdapterPorts, MiscOutputBitZeroSelectsTheCrtcAndInputStatusAddresses) {
    struct Case {
        std::uint8_t misc;
        std::uint16_t crtc, status, other_crtc, other_status;
    };
    for (Case c : {Case{0x63, 0x3D4, 0x3DA, 0x3B4, 0x3BA}, Case{0x62, 0x3B4, 0x3BA, 0x3D4, 0x3DA}}) {
        VgaAdapter vga = planar_adapter();
        vga.out(0x3C2, c.misc);
        EXPECT_EQ(vga.in(0x3CC, 0), c.misc);
        write_indexed(vga, c.crtc, 0x13, 0x50);
        EXPECT_EQ(read_indexed(vga, c.crtc, 0x13), 0x50) << std::hex << c.crtc;
        EXPECT_EQ(vga.crtc().offset(), 0x50u);
        // Goes to the address pair that is switched off, so the offset must stay at 50h and not
        // become 11h.
        write_indexed(vga, c.other_crtc, 0x13, 0x11);
        EXPECT_EQ(vga.in(c.other_crtc, 0), 0xFF);
        EXPECT_EQ(vga.in(c.other_crtc + 1, 0), 0xFF);
        EXPECT_EQ(vga.crtc().offset(), 0x50u) << "a write to " << std::hex << c.other_crtc + 1 << " is lost";
        EXPECT_EQ(vga.input_status_port(), c.status);

        vga.out(0x3C0, 0x33);  // the flip-flop now waits for data
        // Reading the unselected status address must not reset the flip-flop. This check has to
        // come before the read of c.status, which does reset it.
        EXPECT_EQ(vga.in(c.other_status, 0), 0xFF);
        EXPECT_TRUE(vga.attribute().expecting_data()) << "a read of " << std::hex << c.other_status;
        EXPECT_NE(vga.in(c.status, 0), 0xFF);
        EXPECT_FALSE(vga.attribute().expecting_data()) << "a read of " << std::hex << c.status;
    }
}

TEST(AdapterAttribute, FlipFlopAlternatesAndAStatusReadResetsIt) {
    VgaAdapter vga = planar_adapter();
    vga.in(0x3DA, 0);
    vga.out(0x3C0, 0x33);
    vga.out(0x3C0, 0x04);  // data: panning 4
    // Leaves the flip-flop waiting for data, so only the status read below makes the following 33h
    // an index and not a panning value.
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
    // The first three values fill entry 255, bytes 765 to 767; the index then wraps and the other
    // three fill entry 0. That leaves the index at 1.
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
    // No mode was set, so entry 7 is still zero, and the lone 9 never reached it.
    EXPECT_EQ(vga.dac().entries()[7 * 3], 0);
    vga.out(0x3C7, 8);
    // State 03h says the DAC is set for reading; after 3C8h is written it is set for writing.
    EXPECT_EQ(vga.in(0x3C7, 0), 0x03);
    EXPECT_EQ(vga.in(0x3C9, 0), 10);
    EXPECT_EQ(vga.in(0x3C9, 0), 11);
    EXPECT_EQ(vga.in(0x3C9, 0), 12);
}

TEST(AdapterPorts, UnknownPortsIgnoreWritesAndReadFF) {
    VgaAdapter vga = planar_adapter();
    // A full copy of the adapter, so registers and planes can be compared as a whole afterwards.
    VgaAdapter before = vga;
    // 3B4h and 3B5h count as unknown here because the mode uses colour addressing.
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
    // 0Eh clears the protect bit, bit 7. Register 11h lies outside the range it guards, so
    // protection can be lifted through the same port.
    write_indexed(vga, 0x3D4, 0x11, 0x0E);
    write_indexed(vga, 0x3D4, 0x00, 0x12);
    EXPECT_EQ(read_indexed(vga, 0x3D4, 0x00), 0x12);
}

TEST(AdapterTiming, ModeThirteenRunsAt70HzWithATwoLineRetrace) {
    VgaAdapter vga;
    bios_load_mode(vga, 0x13);
    RasterTiming t = vga.timing();
    EXPECT_EQ(t.lines_per_frame, 449u);
    // Scan lines, not rows: each of the 200 rows is shown twice.
    EXPECT_EQ(t.display_lines, 400u);
    EXPECT_EQ(t.retrace_start, 0x19Cu);
    EXPECT_EQ(t.retrace_lines, 2u);
    // A frame is 449 lines of 800 dots at 25.175 MHz, about 14.27 ms in picoseconds; two such
    // lines give the 63.6 microseconds of retrace.
    EXPECT_NEAR(1e12 / static_cast<double>(t.frame()), 70.09, 0.01);
    EXPECT_NEAR(static_cast<double>(t.retrace_length()) / 1e6, 63.6, 0.1);  // microseconds
}

}  // namespace
}  // namespace vga400
