#include "platform/front_ends.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal_keys.h"
#ifdef VGA400_HAVE_WINDOW
#include "platform/window/window_display.h"
#endif

namespace vga400 {
namespace {

// Said once a process, however many machines it makes.
void say_headless(const std::string& why) {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr, "vga400: %s; running headless\n", why.c_str());
}

bool display_present() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

std::unique_ptr<Display> open_display(DisplayChoice choice) {
    if (choice == DisplayChoice::none) return nullptr;
#ifdef VGA400_HAVE_WINDOW
    if (choice == DisplayChoice::automatic && !display_present()) {
        say_headless("no display to open a window on");
        return nullptr;
    }
    std::string why_not;
    if (auto window = open_window(why_not)) return window;
    say_headless("cannot open a window (" + why_not + ")");
    return nullptr;
#else
    if (choice == DisplayChoice::window || display_present())
        say_headless("no window front-end in this build");
    else
        say_headless("no display to open a window on");
    return nullptr;
#endif
}

std::unique_ptr<KeySource> open_standard_input_keys() {
    if (auto terminal = TerminalKeys::open(STDIN_FILENO)) return terminal;
    return std::make_unique<StreamKeys>(STDIN_FILENO);
}

}  // namespace vga400
