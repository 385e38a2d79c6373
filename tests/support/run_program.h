#pragma once
#include <chrono>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vga400::test {

struct ProgramRun {
    int exit_status = -1;                // -1 when killed by a signal, not started or out of time
    bool timed_out = false;              // still running after kProgramTimeLimit, and killed
    std::string out;                     // standard output
    std::string err;                     // standard error
    std::vector<std::string> snapshots;  // keywait-NN.png paths, in order
};

// Longer than any program run of the tests takes on a busy machine.
inline constexpr std::chrono::seconds kProgramTimeLimit{120};

// Runs a built program (with `arguments`) headless from `working_dir` with the given keys
// (a VGA400_KEYS script) and extra environment, collecting the screen at
// each key wait. None of the VGA400_ or display variables of the test's
// environment reach it. A run that takes longer than kProgramTimeLimit is killed.
ProgramRun run_program(const std::string& program, const std::string& keys, const std::string& working_dir,
                       const std::map<std::string, std::string>& extra_env = {},
                       const std::vector<std::string>& arguments = {});

// In a child about to start a program: unsets every VGA400_ variable it
// inherited, and the other variables named, so that only the settings the
// test gives count.
void clear_inherited_settings(std::initializer_list<std::string_view> also = {});

// Path of a built example program.
std::string program_path(const std::string& name);

// A fresh empty folder under the test's temporary directory.
std::string make_temp_dir(const std::string& tag);

}  // namespace vga400::test
