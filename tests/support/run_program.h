#pragma once
#include <map>
#include <string>
#include <vector>

namespace vga400::test {

struct ProgramRun {
    int exit_status = -1;                // -1 when killed by a signal or not started
    std::string out;                     // standard output
    std::string err;                     // standard error
    std::vector<std::string> snapshots;  // keywait-NN.png paths, in order
};

// Runs an example program headless from `working_dir` with the given keys
// (a VGA400_KEYS script) and extra environment, collecting the screen at
// each key wait.
ProgramRun run_program(const std::string& program, const std::string& keys, const std::string& working_dir,
                       const std::map<std::string, std::string>& extra_env = {});

// Path of a built example program.
std::string program_path(const std::string& name);

// A fresh empty folder under the test's temporary directory.
std::string make_temp_dir(const std::string& tag);

}  // namespace vga400::test
