#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vga400 {

enum class DisplayChoice { automatic, none, window };
enum class Pace { real, fast };

// How a run is set up; read from the VGA400_* environment variables.
struct Settings {
    DisplayChoice display = DisplayChoice::automatic;
    std::optional<Pace> pace;                       // default: real for a person, fast for a script
    std::optional<std::vector<std::uint8_t>> keys;  // VGA400_KEYS, as key codes
    std::string snapshots_dir;                      // VGA400_SNAPSHOTS
    std::string frames_dir;                         // VGA400_FRAMES
    std::string trace_path;                         // VGA400_TRACE
    std::uint64_t heap_limit = 512 * 1024;          // VGA400_HEAP_LIMIT, bytes
    bool keep_accesses = false;                     // record accesses in memory (tests)
};

// The settings that the VGA400_* variables give, each looked up by name
// (null where it is not set; an empty value counts as not set), and one
// message for each variable whose value cannot be used.
struct SettingsReading {
    Settings settings;
    std::vector<std::string> errors;  // "VGA400_PACE=slow: not real or fast"
};
SettingsReading read_settings(const std::function<const char*(const char*)>& lookup);

// The settings of the environment. A value that cannot be used ends the
// program with its message on standard error and status 2.
Settings settings_from_environment();
inline constexpr int kBadSettingsStatus = 2;

// A PC run from code (tests, benchmarks): no window, no keys, the given pace.
Settings headless_settings(Pace pace = Pace::fast);

}  // namespace vga400
