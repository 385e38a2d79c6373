#include <sys/stat.h>

#include <cerrno>

#include "platform/runtime.h"

std::FILE* fopen_regular_file(const char* name, const char* mode) {
    // Looked at before it is opened: opening a pipe for reading would wait for a writer.
    struct stat status;
    if (::stat(name, &status) == 0 && !S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : ENOENT;
        return nullptr;
    }
    return std::fopen(name, mode);
}
