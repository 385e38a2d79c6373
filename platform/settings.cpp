#include "platform/settings.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vga400 {
namespace {

const char* env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

Settings headless_settings(Pace pace) {
    Settings s;
    s.display = DisplayChoice::none;
    s.pace = pace;
    s.key_script = "";
    return s;
}

Settings settings_from_environment() {
    Settings s;
    if (const char* v = env("VGA400_DISPLAY")) {
        std::string_view d = v;
        if (d == "none")
            s.display = DisplayChoice::none;
        else if (d == "window")
            s.display = DisplayChoice::window;
        else if (d != "auto")
            std::fprintf(stderr, "vga400: VGA400_DISPLAY=%s is not none, window or auto\n", v);
    }
    if (const char* v = env("VGA400_PACE")) {
        std::string_view p = v;
        if (p == "real")
            s.pace = Pace::real;
        else if (p == "fast")
            s.pace = Pace::fast;
        else
            std::fprintf(stderr, "vga400: VGA400_PACE=%s is not real or fast\n", v);
    }
    if (const char* v = std::getenv("VGA400_KEYS")) s.key_script = v;
    if (const char* v = env("VGA400_SNAPSHOTS")) s.snapshots_dir = v;
    if (const char* v = env("VGA400_FRAMES")) s.frames_dir = v;
    if (const char* v = env("VGA400_TRACE")) s.trace_path = v;
    if (const char* v = env("VGA400_HEAP_LIMIT")) {
        char* end = nullptr;
        unsigned long long limit = std::strtoull(v, &end, 0);
        if (end && *end == '\0')
            s.heap_limit = limit;
        else
            std::fprintf(stderr, "vga400: VGA400_HEAP_LIMIT=%s is not a number of bytes\n", v);
    }
    return s;
}

}  // namespace vga400
