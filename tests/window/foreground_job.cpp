// Runs a program as a shell runs a foreground job: in a process group of
// its own that holds the terminal on standard input, with this process
// left in the session as its parent, so that job control can stop it.
// Ends with the program's exit status, or 128 + the signal that ended it.
//   foreground_job PROGRAM ARGS...
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

void take_the_terminal(pid_t group) {
    ::signal(SIGTTOU, SIG_IGN);  // a background group may not take it otherwise
    ::tcsetpgrp(STDIN_FILENO, group);
    ::signal(SIGTTOU, SIG_DFL);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: foreground_job PROGRAM ARGS...\n");
        return 2;
    }
    pid_t job = ::fork();
    if (job < 0) return 126;
    if (job == 0) {
        // Both sides set the group and hand over the terminal, as shells
        // do, so that neither order of running loses the race.
        ::setpgid(0, 0);
        take_the_terminal(::getpid());
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    ::setpgid(job, job);
    take_the_terminal(job);
    int status = 0;
    while (::waitpid(job, &status, 0) < 0)
        if (errno != EINTR) return 126;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
