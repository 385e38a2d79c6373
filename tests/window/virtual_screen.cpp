/*
 * Runs a private Xvfb server and drives it with X tools and a direct Xlib call. The constructor
 * forks the server and learns its display number through a pipe; the tools then get that number as
 * DISPLAY. If it stays empty the server did not start, so started() must be checked before
 * anything else. The destructor ends the server.
 */
#include "tests/window/virtual_screen.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/run_program.h"

namespace vga400::test {
namespace {

constexpr auto kToolTimeout = std::chrono::seconds(20);

// Where the tool is installed; its bare name when it is not.
std::string tool_path(const std::string& tool) {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        std::string path = std::string(dir) + "/" + tool;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return tool;
}

}  // namespace

// Works because tool_path() returns a path with a directory for a tool it finds and the bare name
// otherwise.
bool xvfb_installed() { return tool_path("Xvfb") != "Xvfb"; }

VirtualScreen::VirtualScreen(int width, int height) : width_(width), height_(height) {
    // Xvfb picks a free display number itself and writes it to the pipe.
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return;
    server_ = ::fork();
    if (server_ == 0) {
        ::close(pipe_fds[0]);
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // pipe() sets no close-on-exec flag, so the write end stays open in Xvfb under this
        // number.
        std::string fd = std::to_string(pipe_fds[1]);
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        ::execl(tool_path("Xvfb").c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    std::string number;
    struct pollfd p {
        pipe_fds[0], POLLIN, 0
    };
    // The parent has closed its write end, so a server that dies early gives end of file here. The
    // ten seconds apply to each byte.
    while (::poll(&p, 1, 10000) > 0) {
        char c;
        if (::read(pipe_fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(pipe_fds[0]);
    if (!number.empty()) display_ = ":" + number;
}

VirtualScreen::~VirtualScreen() {
    // Also covers a failed pipe or fork: kill() with -1 would signal every process it may.
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    int status;
    ::waitpid(server_, &status, 0);
}

std::optional<int> VirtualScreen::run_tool(const std::vector<std::string>& argv, std::string* out) const {
    std::vector<std::string> full = argv;
    full[0] = tool_path(full[0]);
    return run_to_end(full, {{"DISPLAY", display_}}, kToolTimeout, out);
}

std::optional<unsigned long> VirtualScreen::wait_for_window(const std::string& name) const {
    std::string out;
    // The anchors demand the whole title, and --sync waits for the window, up to kToolTimeout.
    auto status = run_tool({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + name + "$"}, &out);
    if (status != 0 || out.empty()) return std::nullopt;
    // With several ids, one per line, stoul() stops at the first line end.
    return std::stoul(out);
}

std::optional<std::vector<std::uint8_t>> VirtualScreen::screenshot() const {
    std::string path = make_temp_dir("screenshot") + "/screen.rgb";
    if (run_tool({"import", "-window", "root", "-depth", "8", "rgb:" + path}) != 0) return std::nullopt;
    std::vector<std::uint8_t> rgb = read_file_bytes(path);
    // A 640x480 screen must give 921600 bytes.
    if (rgb.size() != static_cast<std::size_t>(width_) * height_ * 3) return std::nullopt;
    return rgb;
}

bool VirtualScreen::ask_to_close(unsigned long window) const {
    Display* x = XOpenDisplay(display_.c_str());
    if (!x) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the event goes to the client that created the window. True means it was
    // sent, not that the window has closed.
    bool sent = XSendEvent(x, window, False, NoEventMask, &event) != 0;
    XFlush(x);
    XCloseDisplay(x);
    return sent;
}

}  // namespace vga400::test
