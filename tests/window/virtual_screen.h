#pragma once
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vga400::test {

bool xvfb_installed();

// An X server of its own (Xvfb) on a free display number, for one test.
class VirtualScreen {
public:
    VirtualScreen(int width, int height);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool started() const { return !display_.empty(); }
    const std::string& display() const { return display_; }  // ":N"

    // Runs an X tool (xdotool, import) against this screen; its exit status.
    std::optional<int> run_tool(const std::vector<std::string>& argv, std::string* out = nullptr) const;
    // The id of the first window whose name is `name`, once it is there.
    std::optional<unsigned long> wait_for_window(const std::string& name) const;
    // The whole screen as 8-bit RGB, row after row.
    std::optional<std::vector<std::uint8_t>> screenshot() const;
    // Asks the window to close, as a window manager does for its close button.
    bool ask_to_close(unsigned long window) const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    pid_t server_ = -1;
    std::string display_;
};

}  // namespace vga400::test
