/*
 * Lists a folder's frame files sorted by path, each with the number parsed from its name.
 */
#include "tests/support/frame_files.h"

#include <algorithm>
#include <filesystem>

namespace vga400::test {

std::vector<FrameFile> saved_frame_files(const std::string& dir) {
    const std::string prefix = "frame-";
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(prefix)) paths.push_back(entry.path().string());
    // The numbers have a fixed width, and "-keywait" sorts before ".png".
    std::sort(paths.begin(), paths.end());
    std::vector<FrameFile> files;
    for (const std::string& path : paths) {
        const std::string name = std::filesystem::path(path).filename().string();
        // stoull stops at the first non-digit, so "frame-0012-keywait.png" gives 12; a name with
        // no number after the prefix throws std::invalid_argument.
        files.push_back({path, std::stoull(name.substr(prefix.size()))});
    }
    return files;
}

}  // namespace vga400::test
