#pragma once
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vga400::test {

// A program started by a test and left to run while the test acts on it.
// The environment is the test's without any VGA400_ or display variables,
// plus `env`. Standard input is /dev/null and the output goes to files,
// unless `terminal` is the slave side of a pseudo-terminal, which then
// becomes the program's controlling terminal and all three streams.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::string& working_dir,
                 const std::map<std::string, std::string>& env, int terminal = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status, or minus the signal that ended it; nothing if it
    // still runs after `timeout`.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout);
    bool running();
    // Kills the program if it still runs and waits for its end.
    void stop();
    std::string out() const;
    std::string err() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string out_path_;
    std::string err_path_;
};

// Runs a program to its end (at most `timeout`) and gives its exit status.
std::optional<int> run_to_end(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                              std::chrono::milliseconds timeout, std::string* out = nullptr);

std::string probe_path();  // the front-end probe program of the tests

}  // namespace vga400::test
