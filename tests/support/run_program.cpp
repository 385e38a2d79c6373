#include "tests/support/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace vga400::test {
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits for the child to end, killing it once `limit` has passed; its exit
// status, or -1 when a signal ended it.
int wait_or_kill(pid_t pid, std::chrono::seconds limit, bool& timed_out) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            timed_out = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void clear_inherited_settings(std::initializer_list<std::string_view> also) {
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
    fs::path base = fs::temp_directory_path() / ("vga400-test-" + std::to_string(::getpid()));
    fs::path dir = base / (tag + "-" + std::to_string(++counter));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

ProgramRun run_program(const std::string& program, const std::string& keys, const std::string& working_dir,
                       const std::map<std::string, std::string>& extra_env) {
    fs::path scratch = make_temp_dir("run");
    fs::path snapshots = scratch / "snapshots";
    fs::create_directories(snapshots);
    fs::path out_path = scratch / "stdout", err_path = scratch / "stderr";

    std::map<std::string, std::string> env = {
        {"VGA400_DISPLAY", "none"},
        {"VGA400_PACE", "fast"},
        {"VGA400_KEYS", keys},
        {"VGA400_SNAPSHOTS", snapshots.string()},
    };
    for (const auto& [k, v] : extra_env) env[k] = v;
    std::string path = program_path(program);

    pid_t pid = ::fork();
    if (pid == 0) {
        clear_inherited_settings();
        for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
        if (::chdir(working_dir.c_str()) != 0) ::_exit(126);
        int in = ::open("/dev/null", O_RDONLY);
        int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ProgramRun run;
    if (pid > 0) run.exit_status = wait_or_kill(pid, kProgramTimeLimit, run.timed_out);
    run.out = slurp(out_path);
    run.err = slurp(err_path);
    if (run.timed_out)
        run.err += "[killed by the test: still running after " + std::to_string(kProgramTimeLimit.count()) + " s]\n";
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "keywait-%02d.png", n);
        if (!fs::exists(snapshots / name)) break;
        run.snapshots.push_back((snapshots / name).string());
    }
    return run;
}

}  // namespace vga400::test
