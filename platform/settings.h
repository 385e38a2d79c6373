#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace vga400 {

enum class DisplayChoice { automatic, none, window };
enum class Pace { real, fast };

// How a run is set up; read from the VGA400_* environment variables.
struct Settings {
    DisplayChoice display = DisplayChoice::automatic;
    std::optional<Pace> pace;               // default: real for a person, fast for a script
    std::optional<std::string> key_script;  // VGA400_KEYS
    std::string snapshots_dir;              // VGA400_SNAPSHOTS
    std::string frames_dir;                 // VGA400_FRAMES
    std::string trace_path;                 // VGA400_TRACE
    std::uint64_t heap_limit = 512 * 1024;  // VGA400_HEAP_LIMIT, bytes
    bool keep_accesses = false;             // record accesses in memory (tests)
};

Settings settings_from_environment();

// A PC run from code (tests, benchmarks): no window, no keys, the given pace.
Settings headless_settings(Pace pace = Pace::fast);

}  // namespace vga400
