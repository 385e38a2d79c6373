// A display that cannot be reached gives no window: SDL would fall back to
// a video driver that shows nothing, and the first key wait would never end.
// Left to choose, the program says so and runs headless; asked for a window,
// it ends at once with a message naming the display.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/settings.h"
#include "tests/support/child_process.h"
#include "tests/support/run_program.h"

namespace vga400::test {
namespace {

using namespace std::chrono_literals;

// An X display number that no server on this machine has taken.
std::string unserved_display() {
    for (int number = 917;; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) && !std::filesystem::exists("/tmp/.X" + n + "-lock"))
            return ":" + n;
    }
}

struct NoScreenCase {
    const char* name;
    bool display_set;    // DISPLAY names a display that no server serves
    const char* choice;  // VGA400_DISPLAY
};
void PrintTo(const NoScreenCase& c, std::ostream* out) { *out << c.name; }

// What the program says about the display in each case.
std::string why_no_window(bool display_set, const std::string& display) {
    return display_set ? "no window opens on DISPLAY=" + display + " ("
                       : "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
}

class NoScreen : public ::testing::TestWithParam<NoScreenCase> {
protected:
    std::unique_ptr<ChildProcess> start(const NoScreenCase& c) {
        std::map<std::string, std::string> env = {{"VGA400_DISPLAY", c.choice}, {"VGA400_KEYS", "x"}};
        if (c.display_set) env["DISPLAY"] = display_;
        return std::make_unique<ChildProcess>(std::vector<std::string>{probe_path(), "keys", "0", "1"},
                                              make_temp_dir("no-screen"), env);
    }
    const std::string display_ = unserved_display();
};

class LeftToChoose : public NoScreen {};

TEST_P(LeftToChoose, RunsHeadlessAndSaysWhy) {
    auto program = start(GetParam());
    ASSERT_EQ(program->wait_for_exit(60s), 0) << program->err();
    EXPECT_EQ(program->out(), "78\n") << "the key wait took the key of the script";
    const std::string err = program->err();
    EXPECT_NE(err.find("vga400: " + why_no_window(GetParam().display_set, display_)), std::string::npos) << err;
    EXPECT_NE(err.find("; running headless\n"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Display, LeftToChoose,
                         ::testing::Values(NoScreenCase{"UnservedDisplay", true, "auto"},
                                           NoScreenCase{"NoDisplaySet", false, "auto"}),
                         [](const auto& info) { return std::string(info.param.name); });

class WindowAskedFor : public NoScreen {};

TEST_P(WindowAskedFor, EndsBeforeItStartsNamingTheDisplay) {
    auto program = start(GetParam());
    ASSERT_EQ(program->wait_for_exit(60s), kBadSettingsStatus) << program->err();
    EXPECT_EQ(program->out(), "") << "no key wait is reached";
    const std::string err = program->err();
    EXPECT_NE(err.find("vga400: VGA400_DISPLAY=window, but " + why_no_window(GetParam().display_set, display_)),
              std::string::npos)
        << err;
}

INSTANTIATE_TEST_SUITE_P(Display, WindowAskedFor,
                         ::testing::Values(NoScreenCase{"UnservedDisplay", true, "window"},
                                           NoScreenCase{"NoDisplaySet", false, "window"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vga400::test
