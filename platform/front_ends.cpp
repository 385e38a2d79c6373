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

#ifdef VGA400_HAVE_WINDOW
// The display the environment names, as "DISPLAY=:0" (and/or the Wayland
// one); empty when it names none.
std::string named_display() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        if (!named.empty()) named += " and ";
        named += std::string(variable) + "=" + value;
    }
    return named;
}
#endif

// Where there is no window to be had: headless when the choice was left to
// the program, the end of the run when a window was asked for.
std::unique_ptr<Display> no_window(DisplayChoice choice, const std::string& why) {
    if (choice == DisplayChoice::window) {
        std::fprintf(stderr, "vga400: VGA400_DISPLAY=window, but %s\n", why.c_str());
        std::exit(kBadSettingsStatus);
    }
    say_headless(why);
    return nullptr;
}

}  // namespace

std::unique_ptr<Display> open_display(DisplayChoice choice) {
    if (choice == DisplayChoice::none) return nullptr;
#ifdef VGA400_HAVE_WINDOW
    const std::string display = named_display();
    if (display.empty()) return no_window(choice, "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)");
    std::string why_not;
    if (auto window = open_window(why_not)) return window;
    return no_window(choice, "no window opens on " + display + " (" + why_not + ")");
#else
    return no_window(choice, "this build has no window front-end");
#endif
}

std::unique_ptr<KeySource> open_standard_input_keys() {
    if (auto terminal = TerminalKeys::open(STDIN_FILENO)) return terminal;
    return std::make_unique<StreamKeys>(STDIN_FILENO);
}

}  // namespace vga400
