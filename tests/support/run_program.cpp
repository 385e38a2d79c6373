/*
 * Starts a built program in a child process, headless and fast unless the caller overrides it, and
 * gathers its exit status, output and key-wait snapshots. Each run gets its own scratch folder,
 * whose snapshot path goes to the child through the environment. A started child is waited for and
 * stopped before its output and the snapshot files are collected.
 */
#include "tests/support/run_program.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tests/support/child_process.h"

extern char** environ;

namespace vga400::test {
namespace fs = std::filesystem;

void clear_inherited_settings(std::initializer_list<std::string_view> also) {
    // Names are copied first and unset afterwards, because unsetenv changes the environ array that
    // the loop walks.
    std::vector<std::string> names;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        const std::string_view name = text.substr(0, text.find('='));
        if (name.starts_with("VGA400_") || std::find(also.begin(), also.end(), name) != also.end())
            names.emplace_back(name);
    }
    for (const std::string& name : names) ::unsetenv(name.c_str());
}

std::string program_path(const std::string& name) { return std::string(VGA400_BINARY_DIR) + "/bin/" + name; }

std::string make_temp_dir(const std::string& tag) {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // folders of one process apart, as in run-1 and run-2.
    fs::path base = fs::temp_directory_path() / ("vga400-test-" + std::to_string(::getpid()));
    fs::path dir = base / (tag + "-" + std::to_string(++counter));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

ProgramRun run_program(const std::string& program, const std::string& keys, const std::string& working_dir,
                       const std::map<std::string, std::string>& extra_env, const std::vector<std::string>& arguments) {
    fs::path scratch = make_temp_dir("run");
    fs::path snapshots = scratch / "snapshots";
    fs::create_directories(snapshots);

    std::map<std::string, std::string> env = {
        {"VGA400_DISPLAY", "none"},
        {"VGA400_PACE", "fast"},
        {"VGA400_KEYS", keys},
        {"VGA400_SNAPSHOTS", snapshots.string()},
    };
    // Applied last, so a caller's value replaces the default of the same name.
    for (const auto& [k, v] : extra_env) env[k] = v;
    std::vector<std::string> argv = {program_path(program)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess child(argv, working_dir, env);
    ProgramRun run;
    if (child.pid() > 0) {
        const std::optional<int> status = child.wait_for_exit(kProgramTimeLimit);
        run.timed_out = !status;
        child.stop();
        // A missing status after a timeout and a negative status both come out as -1.
        run.exit_status = status && *status >= 0 ? *status : -1;
    }
    run.out = child.out();
    run.err = child.err();
    if (run.timed_out)
        run.err += "[killed by the test: still running after " + std::to_string(kProgramTimeLimit.count()) + " s]\n";
    // Collecting stops at the first missing number: with 01, 02 and 04 on disk, two paths are
    // returned.
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "keywait-%02d.png", n);
        if (!fs::exists(snapshots / name)) break;
        run.snapshots.push_back((snapshots / name).string());
    }
    return run;
}

}  // namespace vga400::test
