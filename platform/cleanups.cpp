#include "platform/cleanups.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace vga400 {
namespace {

// Signals that end the process: the cleanups run, then the default action.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2};
// Job control: the process stops on SIGTSTP and goes on at SIGCONT.
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT};

constexpr std::size_t kPlaces = 4;
Cleanup cleanups[kPlaces];
volatile std::sig_atomic_t in_use[kPlaces];
std::size_t registered = 0;

struct PreviousAction {
    int signal_number;
    struct sigaction action;
    bool replaced;
};
PreviousAction previous[std::size(kEndingSignals) + std::size(kJobSignals)];

sigset_t handled_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kEndingSignals) sigaddset(&set, s);
    for (int s : kJobSignals) sigaddset(&set, s);
    return set;
}

template <typename Call>
void for_each_cleanup(Call call) {
    for (std::size_t i = kPlaces; i-- > 0;)
        if (in_use[i]) call(cleanups[i]);
}

void run_end_cleanups() {
    for_each_cleanup([](const Cleanup& c) {
        if (c.on_end) c.on_end(c.context);
    });
}

void set_action(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = handled_signals();  // no handler interrupts another
    ::sigaction(signal_number, &action, nullptr);
}

// Puts things right and lets the signal end the process as it would have:
// raised again with the default action, it comes once this returns.
void on_ending_signal(int signal_number) {
    run_end_cleanups();
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

// Puts things right, then stops as the default action would.
void on_stop_signal(int) {
    int saved_errno = errno;
    for_each_cleanup([](const Cleanup& c) {
        if (c.on_stop) c.on_stop(c.context);
    });
    ::signal(SIGTSTP, SIG_DFL);
    ::raise(SIGTSTP);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);  // stops here until SIGCONT
    ::sigprocmask(SIG_BLOCK, &tstp, nullptr);
    set_action(SIGTSTP, on_stop_signal);
    errno = saved_errno;
}

// Also after a SIGSTOP, which no handler sees, the shell may have changed
// the terminal while the process was stopped.
void on_continue_signal(int) {
    int saved_errno = errno;
    for_each_cleanup([](const Cleanup& c) {
        if (c.on_continue) c.on_continue(c.context);
    });
    errno = saved_errno;
}

void install_handlers() {
    std::size_t n = 0;
    auto install = [&n](int signal_number, void (*handler)(int)) {
        PreviousAction& p = previous[n++];
        p.signal_number = signal_number;
        ::sigaction(signal_number, nullptr, &p.action);
        // A signal ignored from the start stays ignored (nohup, a shell
        // without job control).
        p.replaced = p.action.sa_handler != SIG_IGN;
        if (p.replaced) set_action(signal_number, handler);
    };
    for (int s : kEndingSignals) install(s, on_ending_signal);
    install(SIGTSTP, on_stop_signal);
    install(SIGCONT, on_continue_signal);
#if defined(__SANITIZE_ADDRESS__)
    // A sanitizer's report ends the process without a signal.
    __sanitizer_set_death_callback(run_end_cleanups);
#endif
}

void remove_handlers() {
    for (const PreviousAction& p : previous)
        if (p.replaced) ::sigaction(p.signal_number, &p.action, nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(nullptr);
#endif
}

}  // namespace

bool add_cleanup(const Cleanup& cleanup) {
    for (std::size_t i = 0; i < kPlaces; ++i) {
        if (in_use[i]) continue;
        if (registered++ == 0) install_handlers();
        SignalsHeld held;
        cleanups[i] = cleanup;
        in_use[i] = 1;
        return true;
    }
    return false;
}

void remove_cleanup(void* context) {
    for (std::size_t i = 0; i < kPlaces; ++i) {
        if (!in_use[i] || cleanups[i].context != context) continue;
        in_use[i] = 0;
        if (--registered == 0) remove_handlers();
        return;
    }
}

SignalsHeld::SignalsHeld() {
    sigset_t set = handled_signals();
    ::sigprocmask(SIG_BLOCK, &set, &saved_mask_);
}

SignalsHeld::~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_mask_, nullptr); }

void end_run_for_output(const char* action, const std::string& path, int error) {
    std::fprintf(stderr, "vga400: cannot %s %s: %s\n", action, path.c_str(), std::strerror(error));
    run_end_cleanups();
    // _exit rather than exit: this may be called while exit() is running.
    std::fflush(nullptr);
    ::_exit(kOutputFailedStatus);
}

}  // namespace vga400
