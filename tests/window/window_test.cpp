// The window front-end in a real X server (Xvfb): the picture a person sees
// is the headless snapshot of the same moment, scaled to 4:3; keys typed in
// the window reach the key waits as a PC keyboard gives them; closing the
// window ends the program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/adapter/bios_modes.h"
#include "platform/frame.h"
#include "tests/support/child_process.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"
#include "tests/window/virtual_screen.h"

namespace vga400::test {
namespace {

using namespace std::chrono_literals;

// The window opens at the 640x480 of its 4:3 picture; a screen of that size
// shows exactly the window.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb colour_of(const Frame& frame, int x, int y) {
    const std::uint8_t* entry = &frame.palette[frame.at(x, y) * 3];
    return {widen6(entry[0]), widen6(entry[1]), widen6(entry[2])};
}

// The source pixels that may show at a screen position: the one under the
// pixel's centre, and its neighbour across a source edge that passes
// within half a screen pixel (where renderers may round either way).
std::vector<int> sources_along(int screen_position, int screen_size, int source_size) {
    double centre = (screen_position + 0.5) * source_size / screen_size;
    int nearest = static_cast<int>(centre);
    std::vector<int> sources{nearest};
    double half_pixel = 0.5 * source_size / screen_size;
    if (centre - nearest < half_pixel && nearest > 0) sources.push_back(nearest - 1);
    if (nearest + 1 - centre < half_pixel && nearest + 1 < source_size) sources.push_back(nearest + 1);
    return sources;
}

struct Comparison {
    int exact = 0;   // pixels equal to the source pixel under their centre
    int within = 0;  // pixels equal to one of their candidate sources
    int total = 0;
};

// Where the picture lies on the screen.
struct Area {
    int x, y, width, height;
};
constexpr Area kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

Comparison compare_scaled(const Frame& frame, const std::vector<std::uint8_t>& screen, Area area = kWholeScreen) {
    Comparison c;
    for (int y = 0; y < area.height; ++y) {
        auto rows = sources_along(y, area.height, frame.height);
        for (int x = 0; x < area.width; ++x) {
            auto columns = sources_along(x, area.width, frame.width);
            const std::uint8_t* p = &screen[(static_cast<std::size_t>(y + area.y) * kScreenWidth + x + area.x) * 3];
            Rgb seen{p[0], p[1], p[2]};
            ++c.total;
            if (seen == colour_of(frame, columns[0], rows[0])) ++c.exact;
            bool any = false;
            for (int sy : rows)
                for (int sx : columns) any = any || seen == colour_of(frame, sx, sy);
            if (any) ++c.within;
        }
    }
    return c;
}

// Screen pixels in the area that are not black.
int lit_pixels(const std::vector<std::uint8_t>& screen, Area area) {
    int lit = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::uint8_t* p = &screen[(static_cast<std::size_t>(y) * kScreenWidth + x) * 3];
            if (p[0] || p[1] || p[2]) ++lit;
        }
    return lit;
}

// The screen at the first key wait of a built program (its path under bin/
// and its arguments), as the headless run saves it.
Frame headless_snapshot(const std::vector<std::string>& argv) {
    ProgramRun run = run_program(argv[0], "x", VGA400_DATA_DIR, {}, {argv.begin() + 1, argv.end()});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    auto frame = run.snapshots.empty() ? std::nullopt : read_png(run.snapshots.front());
    EXPECT_TRUE(frame.has_value());
    return frame.value_or(Frame{});
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb_installed()) GTEST_SKIP() << "Xvfb is not installed";
        screen_ = std::make_unique<VirtualScreen>(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(screen_->started()) << "Xvfb did not start";
    }

    std::unique_ptr<ChildProcess> start_in_window(const std::vector<std::string>& argv) {
        return std::make_unique<ChildProcess>(
            argv, VGA400_DATA_DIR,
            std::map<std::string, std::string>{
                {"DISPLAY", screen_->display()}, {"VGA400_DISPLAY", "window"}, {"VGA400_PACE", "real"}});
    }

    // Takes screenshots until one shows `expected` in `area` or time runs out.
    Comparison wait_for_picture(const Frame& expected, Area area = kWholeScreen) {
        Comparison best;
        auto deadline = std::chrono::steady_clock::now() + 15s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (auto shot = screen_->screenshot()) {
                last_shot_ = *shot;
                best = compare_scaled(expected, *shot, area);
                if (best.within == best.total) break;
            }
            std::this_thread::sleep_for(200ms);
        }
        return best;
    }

    std::vector<std::uint8_t> last_shot_;

    std::unique_ptr<VirtualScreen> screen_;
};

struct ShownScreen {
    const char* name;
    std::vector<std::string> argv;  // the program's path under bin/ and its arguments
    const char* window_name;
    int width, height;  // of the frame
};
void PrintTo(const ShownScreen& s, std::ostream* os) { *os << s.name; }

class WindowShowsTheSnapshot : public WindowTest, public ::testing::WithParamInterface<ShownScreen> {};

TEST_P(WindowShowsTheSnapshot, PixelForPixelAtFourByThreeAndAKeyEndsTheWait) {
    std::vector<std::string> argv = GetParam().argv;
    Frame expected = headless_snapshot(argv);
    argv[0] = program_path(argv[0]);
    ASSERT_EQ(expected.width, GetParam().width);
    ASSERT_EQ(expected.height, GetParam().height);

    auto program = start_in_window(argv);
    auto window = screen_->wait_for_window(GetParam().window_name);
    ASSERT_TRUE(window) << program->err();

    Comparison c = wait_for_picture(expected);
    // Every pixel shows its own source pixel, or its neighbour where a
    // source edge passes within half a screen pixel; nearly all exactly.
    RecordProperty("exact_pixels", c.exact);
    EXPECT_EQ(c.within, c.total);
    EXPECT_GE(c.exact, c.total * 99 / 100);

    EXPECT_EQ(screen_->run_tool({"xdotool", "key", "space"}), 0);
    EXPECT_EQ(program->wait_for_exit(20s), 0) << program->err();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowShowsTheSnapshot,
                         ::testing::Values(ShownScreen{"PlanarLines", {"ovak3"}, "ovak3", 320, 400},
                                           ShownScreen{"AllColoursMode13",
                                                       {"test-probes/front_end_probe", "keys", "0", "1"},
                                                       "front_end_probe",
                                                       320,
                                                       200}),
                         [](const auto& info) { return std::string(info.param.name); });

// A screen all in one colour of the BIOS's default palette.
Frame filled(std::uint8_t colour) {
    Frame f;
    f.width = 320;
    f.height = 200;
    f.pixels.assign(320 * 200, colour);
    f.palette = default_palette_256();
    return f;
}

TEST_F(WindowTest, FramesShowAsTheyAreScannedOutNotOnlyAtKeyWaits) {
    // Colour 40 for three seconds of delay, then colour 100 until a key.
    auto program = start_in_window({probe_path(), "fills", "40", "100", "3000"});
    ASSERT_TRUE(screen_->wait_for_window("front_end_probe")) << program->err();
    Comparison during_delay = wait_for_picture(filled(40));
    EXPECT_EQ(during_delay.exact, during_delay.total);
    Comparison at_key_wait = wait_for_picture(filled(100));
    EXPECT_EQ(at_key_wait.exact, at_key_wait.total);
    EXPECT_EQ(screen_->run_tool({"xdotool", "key", "x"}), 0);
    EXPECT_EQ(program->wait_for_exit(20s), 0) << program->err();
}

TEST_F(WindowTest, AResizedWindowLetterboxesTheFourByThreePicture) {
    Frame expected = headless_snapshot({"ovak3"});
    auto program = start_in_window({program_path("ovak3")});
    auto window = screen_->wait_for_window("ovak3");
    ASSERT_TRUE(window) << program->err();

    // 640x240 is twice as wide as 4:3 wants: a 320x240 picture in the
    // middle, black bars of 160 pixels on either side.
    ASSERT_EQ(screen_->run_tool({"xdotool", "windowsize", std::to_string(*window), "640", "240"}), 0);
    Comparison c = wait_for_picture(expected, Area{160, 0, 320, 240});
    EXPECT_EQ(c.within, c.total);
    EXPECT_GE(c.exact, c.total * 99 / 100);
    EXPECT_EQ(lit_pixels(last_shot_, Area{0, 0, 160, 240}), 0);
    EXPECT_EQ(lit_pixels(last_shot_, Area{480, 0, 160, 240}), 0);

    EXPECT_EQ(screen_->run_tool({"xdotool", "key", "Return"}), 0);
    EXPECT_EQ(program->wait_for_exit(20s), 0) << program->err();
}

TEST_F(WindowTest, KeysTypedWhileBusyReachTheKeyWaitsInOrderAsPcCodes) {
    struct Typed {
        const char* xdotool_key;
        std::vector<std::uint8_t> codes;
    };
    const std::vector<Typed> typed = {
        {"a", {0x61}},
        {"shift+a", {0x41}},
        {"7", {0x37}},
        {"ctrl+c", {0x03}},
        {"ctrl+z", {0x1A}},
        {"Return", {0x0D}},
        {"Escape", {0x1B}},
        {"BackSpace", {0x08}},
        {"Tab", {0x09}},
        {"space", {0x20}},
        {"F1", {0x00, 0x3B}},
        {"F10", {0x00, 0x44}},
        {"F11", {0x00, 0x85}},
        {"F12", {0x00, 0x86}},
        {"Up", {0x00, 0x48}},
        {"Left", {0x00, 0x4B}},
        {"Home", {0x00, 0x47}},
        {"Next", {0x00, 0x51}},
        {"Insert", {0x00, 0x52}},
        {"Delete", {0x00, 0x53}},
    };
    std::vector<std::string> xdotool = {"xdotool", "key"};
    std::string expected;
    for (const auto& t : typed) {
        xdotool.push_back(t.xdotool_key);
        for (std::uint8_t code : t.codes) {
            char line[4];
            std::snprintf(line, sizeof line, "%02x\n", code);
            expected += line;
        }
    }
    int count = static_cast<int>(expected.size() / 3);

    // Busy for two seconds before the first key wait: the keys come meanwhile.
    auto program = start_in_window({probe_path(), "keys", "2000", std::to_string(count)});
    ASSERT_TRUE(screen_->wait_for_window("front_end_probe")) << program->err();
    EXPECT_EQ(screen_->run_tool(xdotool), 0);
    ASSERT_EQ(program->wait_for_exit(20s), 0) << program->err();
    EXPECT_EQ(program->out(), expected);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramAtOnceWithAMessage) {
    auto program = start_in_window({probe_path(), "keys", "0", "1"});
    auto window = screen_->wait_for_window("front_end_probe");
    ASSERT_TRUE(window) << program->err();
    ASSERT_TRUE(screen_->ask_to_close(*window));
    auto status = program->wait_for_exit(10s);
    ASSERT_TRUE(status) << "still running after the window was closed";
    EXPECT_NE(*status, 0);
    EXPECT_GT(*status, 0) << "ended by a signal";
    EXPECT_EQ(program->err(), "vga400: the window was closed; ending the program\n");
    EXPECT_EQ(program->out(), "");
}

}  // namespace
}  // namespace vga400::test
