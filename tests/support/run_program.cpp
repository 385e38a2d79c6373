#include "tests/support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vga400::test {
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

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
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    run.out = slurp(out_path);
    run.err = slurp(err_path);
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "keywait-%02d.png", n);
        if (!fs::exists(snapshots / name)) break;
        run.snapshots.push_back((snapshots / name).string());
    }
    return run;
}

}  // namespace vga400::test
