#pragma once
#include <signal.h>

#include <string>

namespace vga400 {

// The one place that handles the signals which end or stop the process.
// A part of the platform that leaves something to put right (the terminal
// in raw mode, trace lines not yet written) registers a cleanup; the
// handlers run the cleanups and then let the signal do what it would have
// done. Cleanups run inside signal handlers: async-signal-safe calls only.
struct Cleanup {
    void (*on_end)(void* context) = nullptr;       // the process is ending
    void (*on_stop)(void* context) = nullptr;      // the process is about to stop (job control)
    void (*on_continue)(void* context) = nullptr;  // ... and goes on again
    void* context = nullptr;
};

// Registers a cleanup, installing the handlers with the first one; the
// handlers go when the last cleanup is removed. Returns false when all
// places are taken.
bool add_cleanup(const Cleanup& cleanup);
void remove_cleanup(void* context);

// While one lives, the signals that the handlers take wait: for work that
// a cleanup must not see half done.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t saved_mask_;
};

// The exit status of a run that could not write one of its outputs.
inline constexpr int kOutputFailedStatus = 4;

// Ends the run because an output could not be written: says what could
// not be done ("write the trace file") to which path and why (an errno
// value), runs the on_end cleanups and exits with kOutputFailedStatus.
// Safe also while the process is already exiting.
[[noreturn]] void end_run_for_output(const char* action, const std::string& path, int error);

}  // namespace vga400
