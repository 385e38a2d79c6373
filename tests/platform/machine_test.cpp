// The PC around the adapter: the clock and retrace polling, the far heap,
// the recording and trace file, and bounds under random use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/pc.h"
#include "platform/png_file.h"
#include "platform/runtime.h"
#include "tests/support/files.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"
#include "tests/support/trace_file.h"

namespace vga400 {
namespace {

using test::MachineTest;

// The tests call the same port, memory, BIOS and delay functions a program would, against an
// installed machine whose virtual clock moves with those calls. Retraces, frames and delays are
// measured by reading that clock, not real time. The recorder notes the accesses, and tests
// compare them as formatted text or as a trace file, which is read only after its recorder has
// ended. The fixture classes here add nothing to MachineTest and only group the tests; the status
// port test installs its own machines, as it needs a trace path.
class ClockTest : public MachineTest {};

TEST_F(ClockTest, InputStatusShowsAbout70RetracesASecondOfTheModesLength) {
    bios_set_mode(0x13);
    Picoseconds second_end = pc().now() + 1000 * kPicosPerMillisecond;
    std::uint64_t frames_before = pc().frames_scanned();
    int rising_edges = 0;
    // Starting from the real state of the bit keeps a retrace already under way from counting as a
    // rising edge.
    bool last = port_in8(0x3DA) & 0x08;
    // began stays 0 until a rising edge has been seen, so a retrace whose start was missed is not
    // measured.
    Picoseconds began = 0, longest = 0, shortest = INT64_MAX;
    while (pc().now() < second_end) {
        bool now_in = port_in8(0x3DA) & 0x08;
        if (now_in && !last) {
            ++rising_edges;
            began = pc().now();
        }
        if (!now_in && last && began) {
            longest = std::max(longest, pc().now() - began);
            shortest = std::min(shortest, pc().now() - began);
        }
        last = now_in;
    }
    EXPECT_NEAR(rising_edges, 70, 1);
    // Two scan lines of 31.78 us, give or take the read that sees the change.
    EXPECT_GE(shortest, 62 * kPicosPerMicrosecond);
    // The exact length is 2 * 800 / 25.175, about 63.6 microseconds; the bounds of 62 and 66 leave
    // room for the cost of the reads.
    EXPECT_LE(longest, 66 * kPicosPerMicrosecond);
    EXPECT_EQ(pc().frames_scanned() - frames_before, static_cast<std::uint64_t>(rising_edges))
        << "a frame is scanned out at each retrace";
}

TEST_F(ClockTest, PollingSkipsStraightToTheNextChangeOfTheRetraceBit) {
    bios_set_mode(0x13);
    // The first read starts the poll; the clock jumps on the next one.
    port_in8(0x3DA);
    Picoseconds before = pc().now();
    int reads = 0;
    while (!(port_in8(0x3DA) & 0x08)) ++reads;
    EXPECT_EQ(reads, 0) << "the second read of a poll already sees the change";
    // A frame lasts about 14.27 ms, so a jump to the next retrace stays under 15 ms while one of
    // more than a frame would not.
    EXPECT_LT(pc().now() - before, 15 * kPicosPerMillisecond);
    EXPECT_TRUE(pc().in_vertical_retrace());
}

TEST_F(ClockTest, AccessesAndDelaysCostVirtualTime) {
    Picoseconds t0 = pc().now();
    port_out8(0x3C4, 2);
    EXPECT_EQ(pc().now() - t0, kPortAccessTime);
    // A 16-bit store is charged as two byte accesses. The times add up because each check measures
    // from t0.
    mem_store16(0xA000, 0, 0);
    EXPECT_EQ(pc().now() - t0, kPortAccessTime + 2 * kMemoryAccessTime);
    delay(250);
    EXPECT_EQ(pc().now() - t0, kPortAccessTime + 2 * kMemoryAccessTime + 250 * kPicosPerMillisecond);
}

// The time at which the next vertical retrace is seen to begin.
Picoseconds next_retrace_start(std::uint16_t status_port = 0x3DA) {
    // Leaves a retrace already under way first, so two calls in a row give the starts of two
    // successive retraces.
    while (port_in8(status_port) & 0x08) {
    }
    while (!(port_in8(status_port) & 0x08)) {
    }
    return vga400::machine().now();
}

double microseconds(Picoseconds t) { return static_cast<double>(t) / kPicosPerMicrosecond; }

// A frame lasts vertical total x horizontal total x dots a character / dot
// clock: mode 13h 449 x 100 x 8 / 25.175 MHz. A new vertical total or
// clock select in mid-run gives the new length from the next frame on.
TEST_F(ClockTest, ATimingChangeInMidRunGivesTheNewFrameLength) {
    struct Step {
        const char* name;
        // The low byte of a 16-bit write is the index and the high byte the value, so 0E11h puts
        // 0Eh in CRTC register 11h. That write must come first, as it unlocks registers 0 to 7 for
        // those after it.
        std::vector<std::pair<std::uint16_t, std::uint16_t>> writes;  // 16-bit port writes
        double frame_us;
    };
    // The steps build on each other, as the mode is set only once. Vertical total 20Bh is 523,
    // plus 2 gives 525 lines; bit 9 of it is bit 5 of the overflow value 3Eh. Horizontal total 73h
    // is 115, plus 5 gives 120 characters of 8 dots, 960 in all.
    const Step steps[] = {
        {"mode 13h", {}, 449 * 800 / 25.175},
        {"vertical total 20Bh", {{0x3D4, 0x0E11}, {0x3D4, 0x0B06}, {0x3D4, 0x3E07}}, 525 * 800 / 25.175},
        {"28 MHz clock", {{0x3C2, 0x67}}, 525 * 800 / 28.322},
        {"horizontal total 73h", {{0x3D4, 0x7300}}, 525 * 960 / 28.322},
    };
    bios_set_mode(0x13);
    for (const Step& step : steps) {
        for (auto [port, value] : step.writes) {
            // The miscellaneous output has no index, so it takes a single byte.
            if (port == 0x3C2)
                port_out8(port, static_cast<std::uint8_t>(value));
            else
                port_out16(port, value);
        }
        // The frame in progress when the registers changed may have a mixed length, so its end is
        // passed over before measuring.
        next_retrace_start();
        Picoseconds first = next_retrace_start();
        std::uint64_t frames = pc().frames_scanned();
        Picoseconds second = next_retrace_start();
        EXPECT_NEAR(microseconds(second - first), step.frame_us, 0.01) << step.name;
        EXPECT_EQ(pc().frames_scanned() - frames, 1u) << step.name;
    }
}

// With bit 0 of the miscellaneous output clear, input status 1 is at 3BAh:
// a poll there is skipped ahead like one at 3DAh, and the trace folds its
// repeated reads, while 3DAh reads FFh and stays unfolded.
TEST(StatusPort, FollowsTheMiscOutputInThePollAndTheTrace) {
    struct Case {
        std::uint8_t misc;
        std::uint16_t status, other;
    };
    for (Case c : {Case{0x63, 0x3DA, 0x3BA}, Case{0x62, 0x3BA, 0x3DA}}) {
        std::string path = test::make_temp_dir("status-port") + "/trace.txt";
        Settings settings = headless_settings(Pace::fast);
        settings.trace_path = path;
        settings.keep_accesses = true;
        // The reference is good only until the next install_machine, which replaces the machine.
        Machine& pc = install_machine(settings);
        bios_set_mode(0x13);
        port_out8(0x3C2, c.misc);
        Picoseconds first = next_retrace_start(c.status);
        Picoseconds second = next_retrace_start(c.status);
        EXPECT_NEAR(microseconds(second - first), 449 * 800 / 25.175, 0.01);
        EXPECT_LT(pc.recorder().accesses().size(), 20u) << "the poll goes straight to each change";
        // Made last, so these three reads are the tail of both the recording and the trace.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(port_in8(c.other), 0xFF);

        std::vector<std::string> expanded;  // the trace, each folded line as its reads
        bool repeats_unfolded = false;
        // A copy, taken before the machine that owns the recording is replaced.
        std::vector<Access> recorded = pc.recorder().accesses();
        install_machine(headless_settings());  // ends the run: the trace is complete
        char status_read[16];
        std::snprintf(status_read, sizeof status_read, "in8 %x ", c.status);
        std::string last;
        for (const std::string& line : test::read_trace_lines(path)) {
            // A folded line ends in a star and its count: "in8 3da 0 *3" stands for three reads,
            // and a line without a star for one.
            std::size_t star = line.find(" *");
            std::string access = line.substr(0, star);
            int count = star == std::string::npos ? 1 : std::stoi(line.substr(star + 2));
            // Two neighbouring lines with the same status read should have been one folded line;
            // equal lines of other ports are allowed.
            if (access == last && access.starts_with(status_read)) repeats_unfolded = true;
            last = access;
            expanded.insert(expanded.end(), count, access);
        }
        std::vector<std::string> formatted;
        for (const Access& a : recorded) formatted.push_back(format_access(a));
        EXPECT_EQ(expanded, formatted);
        EXPECT_FALSE(repeats_unfolded) << "two equal reads of " << std::hex << c.status << " on their own lines";
        char other_line[16];
        std::snprintf(other_line, sizeof other_line, "in8 %x ff", c.other);
        EXPECT_EQ(std::count(expanded.end() - 3, expanded.end(), other_line), 3);
        EXPECT_EQ(formatted.back(), other_line);
        // Had the three FFh reads been folded, this line would end in " *3".
        EXPECT_EQ(test::read_trace_lines(path).back(), other_line) << "not folded";
    }
}

class HeapTest : public MachineTest {};

TEST_F(HeapTest, ZeroBytesGiveNullAndTheLimitCountsTheBlocksInUse) {
    EXPECT_EQ(farmalloc(0), nullptr);
    void* a = farmalloc(300 * 1024);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(a)[300 * 1024 - 1], 0) << "blocks come zero-filled";
    // 300 + 300 KiB is over the limit while the first block is held.
    EXPECT_EQ(farmalloc(300 * 1024), nullptr) << "512 KiB in all by default";
    farfree(a);
    // Takes the whole limit in one block, which works only if freeing the first one gave all its
    // bytes back.
    void* b = farmalloc(512 * 1024);
    EXPECT_NE(b, nullptr);
    farfree(b);
    farfree(nullptr);
}

class RecordingTest : public MachineTest {};

TEST_F(RecordingTest, EveryKindOfAccessFormatsAsOneTraceLine) {
    std::uint8_t table[6] = {0x3F, 0x00, 0x10, 0x01, 0x02, 0xAB};
    port_out8(0x3C4, 0x02);
    // Index 02h with value 0Fh, which is why the read of 3C5h below gives f.
    port_out16(0x3C4, 0x0F02);
    port_in8(0x3C5);
    mem_store8(0xA7D0, 0x7CFF, 0xC8);
    mem_store16(0xA000, 0xFFFE, 0xC8C8);
    mem_load8(0xA000, 0x10);
    bios_set_mode(0x13);
    // Two entries of three bytes. They are recorded as passed in, two hex digits each, so the last
    // byte shows as ab although a DAC entry keeps six bits.
    bios_set_dac_block(0x10, 2, table);
    delay(10);
    std::vector<std::string> lines;
    for (const Access& a : accesses()) lines.push_back(format_access(a));
    std::vector<std::string> expected = {
        "out8 3c4 2",     "out16 3c4 f02",         "in8 3c5 f", "st8 a7d0 7cff c8", "st16 a000 fffe c8c8",
        "ld8 a000 10 ff",  // text mode at power-on: A000h is outside the window
        "mode 13",        "dac 10 2 3f00100102ab", "delay a",
    };
    EXPECT_EQ(lines, expected);
}

TEST(TraceFile, FoldsRunsOfIdenticalStatusReads) {
    std::string dir = test::make_temp_dir("trace");
    std::string path = dir + "/trace.txt";
    {
        // The inner block ends the recorder before the file is read; a run still being folded can
        // be written out only when it is known to be over.
        Recorder recorder(false, path);
        // Folding goes by this flag, not by the port number: the 3DAh reads recorded without it
        // stay on separate lines.
        const bool status = true;
        recorder.record({Access::Kind::in8, 0x3DA, 0x00}, status);
        recorder.record({Access::Kind::in8, 0x3DA, 0x00}, status);
        recorder.record({Access::Kind::in8, 0x3DA, 0x00}, status);
        recorder.record({Access::Kind::in8, 0x3DA, 0x08}, status);
        // Same value as the read before but another port, so a new run begins.
        recorder.record({Access::Kind::in8, 0x3BA, 0x08}, status);
        recorder.record({Access::Kind::in8, 0x3BA, 0x08}, status);
        recorder.record({Access::Kind::in8, 0x3DA, 0xFF});  // not input status 1 (mono addressing)
        recorder.record({Access::Kind::in8, 0x3DA, 0xFF});
        recorder.record({Access::Kind::in8, 0x3C5, 0x0F});
        recorder.record({Access::Kind::in8, 0x3C5, 0x0F});
        recorder.record({Access::Kind::key, 0x1B});
    }
    EXPECT_EQ(test::read_file_text(path),
              "in8 3da 0 *3\nin8 3da 8\nin8 3ba 8 *2\nin8 3da ff\nin8 3da ff\nin8 3c5 f\nin8 3c5 f\nkey 1b\n");
}

TEST(Snapshot, IndexedPngKeepsPixelsAndWidensTheDacPalette) {
    Frame frame;
    frame.width = 3;
    frame.height = 2;
    frame.pixels = {0, 1, 255, 7, 8, 9};
    // Six-bit values as the DAC holds them, 0 to 63 over and over.
    for (int i = 0; i < 768; ++i) frame.palette[i] = static_cast<std::uint8_t>(i % 64);
    std::string path = test::make_temp_dir("png") + "/f.png";
    ASSERT_TRUE(write_png(path, frame));
    std::array<std::uint8_t, 768> stored{};
    auto back = test::read_png(path, &stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, frame);
    for (int i = 0; i < 768; ++i) {
        int v = i % 64;
        // Repeating the top two bits at the bottom stretches 0..63 over the full 0..255: 63
        // becomes 252 + 3 = 255 and 32 becomes 128 + 2 = 130.
        ASSERT_EQ(stored[i], (v << 2) | (v >> 4)) << i;
    }
    EXPECT_EQ(stored[63], 255);
}

class BoundsTest : public MachineTest {};

// Any segment, offset, port and value: the model stays inside its own
// memory (the test suite runs under AddressSanitizer) and the picture
// still scans out.
TEST_F(BoundsTest, RandomAccessesAnywhereTouchOnlyTheModel) {
    // A fixed seed repeats the same accesses in every run, so a failure can be reproduced.
    std::mt19937 random(12345);
    pc().recorder().clear();
    for (int mode : {0x13, 0x03}) {
        bios_set_mode(static_cast<std::uint8_t>(mode));
        for (int i = 0; i < 200000; ++i) {
            // One draw gives the operation, the segment from the high half and the value from the
            // low byte; the offset is drawn separately.
            auto r = static_cast<std::uint32_t>(random());
            auto seg = static_cast<std::uint16_t>(r >> 16), off = static_cast<std::uint16_t>(random());
            auto value = static_cast<std::uint8_t>(r);
            switch (r % 7) {
                case 0: mem_store8(seg, off, value); break;
                case 1: mem_store16(seg, off, static_cast<std::uint16_t>(random())); break;
                case 2: mem_load8(seg, off); break;
                // Keeps to 3C0h to 3DFh, where the adapter's ports lie, since a port drawn from
                // all 65536 would seldom hit one. The last two cases do cover the full range.
                case 3: port_out8(static_cast<std::uint16_t>(0x3C0 + (off & 0x1F)), value); break;
                case 4: port_in8(static_cast<std::uint16_t>(0x3C0 + (off & 0x1F))); break;
                case 5: port_out16(off, seg); break;
                default: port_in8(off); break;
            }
            // Drops the recording now and then so it does not grow over the whole loop.
            if (i % 50000 == 0) pc().recorder().clear();
        }
        Frame frame = pc().screen();
        // The random register writes may have left any picture size, so only the match of pixel
        // count and dimensions is checked.
        EXPECT_EQ(frame.pixels.size(), static_cast<std::size_t>(frame.width) * frame.height);
    }
}

}  // namespace
}  // namespace vga400
