// V_Sync, start_addr and pelpan against the machine's clock: when each
// returns or writes relative to the vertical retrace, what it writes, and
// the register state and screen it leaves.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/pages/page_fixture.h"

namespace vga400::test {
namespace {

using K = Access::Kind;

constexpr Picoseconds kMicrosecond = kPicosPerMicrosecond;

// 08h is bit 3 of input status 1, set during vertical retrace. The result has meaning only for
// accesses that is_status_read accepts.
bool shows_retrace(const Access& a) { return a.b & 0x08; }

class RetraceTest : public PageTest {
protected:
    // Taken from the adapter's own timing, so the tests follow the mode that SetUp programs
    // instead of fixed numbers.
    Picoseconds frame() { return vga().timing().frame(); }
    Picoseconds retrace_length() { return vga().timing().retrace_length(); }

    // Lets time pass in steps of one port access (1 us) to a port that
    // nothing answers, without reading the retrace state.
    void advance(Picoseconds time) {
        // Time passes in whole port accesses, so it is rounded up to the next one.
        for (Picoseconds t = 0; t < time; t += kPortAccessTime) pc().out8(0x80, 0);
        // Drops the accesses recorded before the call too, so a test must check those it needs
        // before it calls this or expect_retrace_just_begun.
        forget_accesses();
    }

    // A retrace is in progress and began less than `slack` ago: it stays on
    // for the rest of its length less that slack.
    void expect_retrace_just_begun(Picoseconds slack) {
        ASSERT_TRUE(pc().in_vertical_retrace());
        // For example, with a retrace of 60 us and a slack of 5 us the clock moves 55 us. A
        // retrace that began 3 us before the call is then 58 us old and still on, while one that
        // began 7 us before would have ended.
        advance(retrace_length() - slack);
        EXPECT_TRUE(pc().in_vertical_retrace()) << "the retrace began more than " << slack / kMicrosecond << " us ago";
    }

    // Reads of input status 1 from `first` to `end`, the last of which (and
    // only the last) found bit 3 set after one that found it clear.
    void expect_wait_for_retrace_start(std::size_t first, std::size_t end) {
        const auto& a = accesses();
        // Two reads are the minimum: one that found the display outside the retrace and one that
        // found it inside. This also keeps end - 2 from falling below first.
        ASSERT_GE(end, first + 2);
        for (std::size_t i = first; i < end; ++i) ASSERT_TRUE(is_status_read(a[i])) << format_access(a[i]);
        EXPECT_TRUE(shows_retrace(a[end - 1]));
        EXPECT_FALSE(shows_retrace(a[end - 2]));
    }
};

TEST_F(RetraceTest, VSyncOutsideARetraceReturnsAtTheStartOfTheNext) {
    // The first call only lines the clock up with a retrace start, which gives the reference time
    // for the call under test.
    V_Sync();
    Picoseconds previous = pc().now();
    // Moves the clock past the retrace, which the next line confirms. Otherwise this would be the
    // case of a call during a retrace.
    pc().delay(2);
    ASSERT_FALSE(pc().in_vertical_retrace());
    std::uint64_t frames = pc().frames_scanned();
    forget_accesses();
    V_Sync();
    EXPECT_EQ(pc().frames_scanned(), frames + 1) << "exactly one retrace began";
    EXPECT_NEAR(pc().now() - previous, frame(), 5 * kMicrosecond) << "one frame after the previous start";
    // The record is checked before expect_retrace_just_begun, which clears it.
    expect_wait_for_retrace_start(0, accesses().size());
    expect_retrace_just_begun(5 * kMicrosecond);
}

TEST_F(RetraceTest, VSyncDuringARetraceWaitsItOutAndReturnsAtTheNextStart) {
    V_Sync();
    Picoseconds previous = pc().now();
    // Goes into the retrace without leaving it, and clears the record so that its first entry is
    // the first read of the second V_Sync.
    advance(20 * kMicrosecond);
    ASSERT_TRUE(pc().in_vertical_retrace()) << "in the middle of the retrace";
    std::uint64_t frames = pc().frames_scanned();
    V_Sync();
    EXPECT_EQ(pc().frames_scanned(), frames + 1);
    EXPECT_NEAR(pc().now() - previous, frame(), 25 * kMicrosecond);
    const auto& a = accesses();
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(shows_retrace(a.front())) << "the first read sees the retrace in progress";
    expect_wait_for_retrace_start(0, a.size());
    expect_retrace_just_begun(5 * kMicrosecond);
}

struct StartCase {
    std::uint16_t address;
    std::uint8_t high, low;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << "start_addr(" << c.address << ")"; }

class StartAddrWrites : public RetraceTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartAddrWrites, HighByteToRegister0CThenLowByteTo0DDuringARetrace) {
    const StartCase& c = GetParam();
    start_addr(c.address);
    const auto& a = accesses();
    // At least one status read and the four register writes; the indexes from the end below depend
    // on it.
    ASSERT_GE(a.size(), 5u);
    std::vector<Access> writes(a.end() - 4, a.end());
    EXPECT_EQ(writes,
              (std::vector<Access>{out8(0x3D4, 0x0C), out8(0x3D5, c.high), out8(0x3D4, 0x0D), out8(0x3D5, c.low)}));
    // Written as i + 4 < size to cover everything before the four writes without an unsigned
    // subtraction.
    for (std::size_t i = 0; i + 4 < a.size(); ++i) ASSERT_TRUE(is_status_read(a[i])) << format_access(a[i]);
    EXPECT_TRUE(shows_retrace(a[a.size() - 5])) << "the writes follow a read that found the retrace";
    EXPECT_EQ(vga().crtc().start_address(), c.address);
    EXPECT_EQ(vga().crtc().index(), 0x0D);
    EXPECT_TRUE(pc().in_vertical_retrace());
}

// 32000 is 7D00h and 80 is 0050h, so each has one zero byte. In 1234h the bytes are different and
// both nonzero, which shows a swap, and FFFFh is the largest address.
INSTANTIATE_TEST_SUITE_P(Addresses, StartAddrWrites,
                         ::testing::Values(StartCase{32000, 0x7D, 0x00}, StartCase{80, 0x00, 0x50},
                                           StartCase{0x1234, 0x12, 0x34}, StartCase{0xFFFF, 0xFF, 0xFF}));

// Called at once after V_Sync found the retrace, and in its middle.
class StartAddrDuringARetrace : public RetraceTest, public ::testing::WithParamInterface<int> {};

// Parameter 0 calls start_addr right after V_Sync returns, 20 calls it 20 us later. Both lie
// inside the retrace, so the wait must end at its first read.
TEST_P(StartAddrDuringARetrace, WritesAtOnce) {
    V_Sync();
    if (GetParam() > 0) advance(GetParam() * kMicrosecond);
    // Needed for parameter 0, where advance is not called and the reads made by V_Sync would still
    // be in the record.
    forget_accesses();
    Picoseconds called = pc().now();
    std::uint64_t frames = pc().frames_scanned();
    start_addr(80);
    const auto& a = accesses();
    ASSERT_EQ(a.size(), 5u) << "one status read, then the four writes";
    EXPECT_TRUE(is_status_read(a[0]) && shows_retrace(a[0]));
    EXPECT_EQ(pc().frames_scanned(), frames) << "no new retrace waited for";
    // One read and four writes take five port accesses, so there is no time left for a further
    // wait.
    EXPECT_LE(pc().now() - called, 5 * kPortAccessTime);
    EXPECT_TRUE(pc().in_vertical_retrace());
    EXPECT_EQ(vga().crtc().start_address(), 80u);
}

INSTANTIATE_TEST_SUITE_P(MicrosecondsIntoTheRetrace, StartAddrDuringARetrace, ::testing::Values(0, 20));

TEST_F(RetraceTest, StartAddrOutsideARetraceWaitsForTheNextOneToBegin) {
    V_Sync();
    Picoseconds previous = pc().now();
    pc().delay(2);
    ASSERT_FALSE(pc().in_vertical_retrace());
    forget_accesses();
    std::uint64_t frames = pc().frames_scanned();
    start_addr(80);
    EXPECT_EQ(pc().frames_scanned(), frames + 1);
    EXPECT_NEAR(pc().now() - previous, frame(), 10 * kMicrosecond);
    const auto& a = accesses();
    ASSERT_GE(a.size(), 6u);
    // The last four accesses are the register writes, so the reads end four before the end of the
    // record.
    expect_wait_for_retrace_start(0, a.size() - 4);
    EXPECT_EQ(vga().crtc().start_address(), 80u);
    expect_retrace_just_begun(10 * kMicrosecond);
}

// A plane address covers four pixels, so start is x / 4 and panning is twice the remainder, in the
// half-pixel steps of the 256-colour mode. 5 gives 1 and 2; 65535 gives 16383 and 6.
struct PanCase {
    std::uint16_t x;
    std::uint16_t start;
    std::uint8_t panning;
};

void PrintTo(const PanCase& c, std::ostream* os) { *os << "pelpan(" << c.x << ")"; }

class Pelpan : public RetraceTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(Pelpan, SetsStartAddressAndPanningSoTheScreenStartsAtPixelX) {
    const PanCase& c = GetParam();
    pelpan(c.x);
    EXPECT_EQ(vga().crtc().start_address(), c.start);
    EXPECT_EQ(vga().attribute().regs().horizontal_pel_panning, c.panning);
    EXPECT_EQ(vga().crtc().index(), 0x0D);
    // 33h is index 13h with bit 5, 20h, added. With that bit clear the attribute controller would
    // blank the screen.
    EXPECT_EQ(vga().attribute().index(), 0x33) << "index 13h with the screen kept on";
    EXPECT_FALSE(vga().attribute().expecting_data()) << "the flip-flop is left in its address state";

    // Pixel (px, py) of the screen is pixel x + 320 py + px of video memory.
    Frame shown = pc().screen();
    ASSERT_EQ(shown.width, 320);
    ASSERT_EQ(shown.height, 400);
    // Counts every differing pixel but names only the first five, so a wrong start does not print
    // 128000 failures.
    int wrong = 0;
    for (int py = 0; py < 400; ++py)
        for (int px = 0; px < 320; ++px)
            if (shown.at(px, py) != pixel_at(c.x + 320u * py + px) && ++wrong <= 5)
                ADD_FAILURE() << "screen pixel " << px << "," << py;
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Pelpan,
                         ::testing::Values(PanCase{0, 0, 0}, PanCase{1, 0, 2}, PanCase{2, 0, 4}, PanCase{3, 0, 6},
                                           PanCase{5, 1, 2}, PanCase{320, 80, 0}, PanCase{65535, 16383, 6}));

TEST_F(RetraceTest, PelpanWritesTheStartAddressInOneRetraceAndThePanningAtTheStartOfTheNext) {
    pc().delay(3);
    ASSERT_FALSE(pc().in_vertical_retrace());
    std::uint64_t frames = pc().frames_scanned();
    pelpan(321);
    // One retrace for the start address and a second for the panning.
    EXPECT_EQ(pc().frames_scanned(), frames + 2);

    const auto& a = accesses();
    // Finds the write of the low start byte, which splits the record into the two waits. Pixel 321
    // is plane address 80 with remainder 1, hence 80 here and panning 2 below.
    std::size_t low_byte = 0;
    while (low_byte < a.size() && !(a[low_byte] == out8(0x3D5, 80))) ++low_byte;
    ASSERT_LT(low_byte + 4, a.size());
    // The start address takes four writes ending at low_byte, so four places back is the read that
    // ended the first wait.
    EXPECT_TRUE(shows_retrace(a[low_byte - 4])) << "start address written during a retrace";
    std::vector<Access> tail(a.end() - 2, a.end());
    EXPECT_EQ(tail, (std::vector<Access>{out8(0x3C0, 0x33), out8(0x3C0, 0x02)}));
    // Index and data share port 3C0h. Reading input status 1 makes the next write there an index.
    EXPECT_TRUE(is_status_read(a[a.size() - 3])) << "the flip-flop reset";
    // The range begins after the low byte and stops before the read that resets the flip-flop,
    // leaving only the second wait.
    expect_wait_for_retrace_start(low_byte + 1, a.size() - 3);
    expect_retrace_just_begun(10 * kMicrosecond);
}

TEST_F(RetraceTest, PelpanDuringARetraceWritesTheStartAtOnceAndPansAtTheNextRetrace) {
    V_Sync();
    std::uint64_t frames = pc().frames_scanned();
    Picoseconds previous = pc().now();
    pelpan(2);
    // The start address goes out in the retrace already in progress, so only the panning waits for
    // a new one.
    EXPECT_EQ(pc().frames_scanned(), frames + 1);
    EXPECT_NEAR(pc().now() - previous, frame(), 15 * kMicrosecond);
    expect_retrace_just_begun(15 * kMicrosecond);
}

TEST_F(RetraceTest, TheDisplayRoutinesTouchNoMemoryNorAnyRegisterButTheirOwn) {
    view_page(1);
    view_page_auto_change();
    memory_page_select();
    V_Sync();
    start_addr(1234);
    pelpan(77);
    // The record covers all six calls since SetUp cleared it. A memory access fails on its kind,
    // another register on its port.
    for (const Access& a : accesses()) {
        bool own_port = a.a == 0x3D4 || a.a == 0x3D5 || a.a == 0x3C0 || a.a == 0x3DA;
        ASSERT_TRUE((a.kind == K::out8 || a.kind == K::in8) && own_port) << format_access(a);
    }
}

}  // namespace
}  // namespace vga400::test
