/*
 * Starts a program with fork and execv, polls for its end and reads back its output from scratch
 * files. The constructor sets up everything in the child before execv; the parent only keeps the
 * pid. wait_for_exit is the one place that reaps the child, and running, stop and the destructor
 * all go through it.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "tests/support/files.h"
#include "tests/support/run_program.h"

namespace vga400::test {

std::string probe_path() { return program_path("test-probes/front_end_probe"); }

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& working_dir,
                           const std::map<std::string, std::string>& env, int terminal) {
    std::string scratch = make_temp_dir("child");
    out_path_ = scratch + "/stdout";
    err_path_ = scratch + "/stderr";
    // There from the start, so that they read as empty whatever the child does.
    std::ofstream(out_path_).flush();
    std::ofstream(err_path_).flush();
    pid_ = ::fork();
    // The parent, or a failed fork with pid -1, leaves here; everything below runs in the child
    // alone.
    if (pid_ != 0) return;

    // What the test runs in must not choose the child's front-end for it.
    clear_inherited_settings({"DISPLAY", "WAYLAND_DISPLAY"});
    // Set after the clearing, so that a test can still pass a cleared variable on purpose.
    for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
    // _exit skips the exit handlers and stream buffers copied from the test process. 126 means a
    // bad working directory, 127 a failed execv.
    if (::chdir(working_dir.c_str()) != 0) ::_exit(126);
    // Only a session leader can take a controlling terminal, so setsid has to come before
    // TIOCSCTTY.
    if (terminal >= 0) {
        ::setsid();
        ::ioctl(terminal, TIOCSCTTY, 0);
        for (int fd = 0; fd < 3; ++fd) ::dup2(terminal, fd);
    } else {
        ::dup2(::open("/dev/null", O_RDONLY), 0);
        ::dup2(::open(out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        ::dup2(::open(err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    }
    // The pointers borrow from argv, and execv needs the closing null. args[0] is used as a path,
    // without a PATH search.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
}

ChildProcess::~ChildProcess() { stop(); }

void ChildProcess::stop() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        wait_for_exit(std::chrono::seconds(5));
    }
}

bool ChildProcess::running() { return pid_ > 0 && !wait_for_exit(std::chrono::milliseconds(0)); }

std::optional<int> ChildProcess::wait_for_exit(std::chrono::milliseconds timeout) {
    // A reaped child cannot be waited for again, so its stored status answers later calls.
    if (status_ || pid_ <= 0) return status_;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // Exit code 3 gives 3; an end by SIGKILL gives -9.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            return status_;
        }
        // Tested after waitpid, so a zero timeout still polls once, as running() needs.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string ChildProcess::out() const { return read_file_text(out_path_); }
std::string ChildProcess::err() const { return read_file_text(err_path_); }

std::optional<int> run_to_end(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                              std::chrono::milliseconds timeout, std::string* out) {
    ChildProcess child(argv, make_temp_dir("cwd"), env);
    auto status = child.wait_for_exit(timeout);
    // After a timeout this is the output so far; the destructor then kills the child.
    if (out) *out = child.out();
    return status;
}

}  // namespace vga400::test
