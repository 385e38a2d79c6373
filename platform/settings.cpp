/*
 * Turns the VGA400_* variables into a Settings value. Where a value cannot be used, the reader
 * notes a message, leaves that setting at its default and goes on to the next variable. It gets
 * its lookup from the caller, so it can run without touching the real environment; the wrapper
 * around std::getenv is what prints the messages and ends the program.
 */
#include "platform/settings.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/keys.h"

namespace vga400 {
namespace {

std::optional<DisplayChoice> display_named(std::string_view name) {
    if (name == "auto") return DisplayChoice::automatic;
    if (name == "none") return DisplayChoice::none;
    if (name == "window") return DisplayChoice::window;
    return std::nullopt;
}

std::optional<Pace> pace_named(std::string_view name) {
    if (name == "real") return Pace::real;
    if (name == "fast") return Pace::fast;
    return std::nullopt;
}

// A number of bytes in decimal digits, or why it is none.
std::optional<std::uint64_t> byte_count(std::string_view digits, std::string& why_not) {
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t count = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            why_not = "not a number of bytes (decimal digits only)";
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since an unsigned overflow would wrap unnoticed. With
        // 1844674407370955161 read so far, a next digit 5 passes and gives the maximum, while 6
        // lowers the quotient to 1844674407370955160 and is refused.
        if (count > (kMost - digit) / 10) {
            why_not = "more than the largest count of bytes, " + std::to_string(kMost);
            return std::nullopt;
        }
        count = count * 10 + digit;
    }
    // No digits at all would come out as 0, but read_settings passes no empty text here.
    return count;
}

}  // namespace

SettingsReading read_settings(const std::function<const char*(const char*)>& lookup) {
    SettingsReading reading;
    Settings& s = reading.settings;
    // The value of a variable that is set and not empty, or null.
    auto value = [&](const char* name) -> const char* {
        const char* v = lookup(name);
        return v && *v ? v : nullptr;
    };
    auto reject = [&](const char* name, const char* v, const std::string& why) {
        reading.errors.push_back(std::string(name) + "=" + v + ": " + why);
    };

    if (const char* v = value("VGA400_DISPLAY")) {
        if (auto choice = display_named(v))
            s.display = *choice;
        else
            reject("VGA400_DISPLAY", v, "not auto, window or none");
    }
    if (const char* v = value("VGA400_PACE")) {
        if (auto chosen = pace_named(v))
            s.pace = *chosen;
        else
            reject("VGA400_PACE", v, "not real or fast");
    }
    if (const char* v = value("VGA400_KEYS")) {
        KeyScript script = parse_key_script(v);
        if (script.error.empty())
            s.keys = std::move(script.codes);
        else
            reject("VGA400_KEYS", v, script.error);
    }
    // Paths are taken as they stand; nothing here checks that they exist.
    if (const char* v = value("VGA400_SNAPSHOTS")) s.snapshots_dir = v;
    if (const char* v = value("VGA400_FRAMES")) s.frames_dir = v;
    if (const char* v = value("VGA400_TRACE")) s.trace_path = v;
    if (const char* v = value("VGA400_HEAP_LIMIT")) {
        std::string why_not;
        if (auto limit = byte_count(v, why_not))
            s.heap_limit = *limit;
        else
            reject("VGA400_HEAP_LIMIT", v, why_not);
    }
    return reading;
}

Settings settings_from_environment() {
    SettingsReading reading = read_settings([](const char* name) { return std::getenv(name); });
    if (reading.errors.empty()) return reading.settings;
    // Prints each message before ending, so several bad variables show up in one run.
    for (const std::string& error : reading.errors) std::fprintf(stderr, "vga400: %s\n", error.c_str());
    std::exit(kBadSettingsStatus);
}

Settings headless_settings(Pace pace) {
    Settings s;
    s.display = DisplayChoice::none;
    s.pace = pace;
    // Makes a key list that is present but empty, unlike the default, where no list was given.
    s.keys.emplace();
    return s;
}

}  // namespace vga400
