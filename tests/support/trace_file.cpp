/*
 * Reads a trace into lines and cuts out the part between two key waits.
 */
#include "tests/support/trace_file.h"

#include <fstream>

namespace vga400::test {

std::vector<std::string> read_trace_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> trace_after_key_wait(const std::vector<std::string>& lines, int n) {
    std::vector<std::string> part;
    int keys = 0;
    for (const std::string& line : lines) {
        // A key line is a separator and is not returned itself. With n = 1 the lines between the
        // first and second key lines come back; with fewer than n key lines, nothing does.
        if (line.rfind("key ", 0) == 0) {
            if (++keys > n) break;
            continue;
        }
        if (keys == n) part.push_back(line);
    }
    return part;
}

}  // namespace vga400::test
