#include "tests/scroll/saved_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/png_read.h"

namespace vga400::test {

std::vector<SavedFrame> saved_frames(const std::string& dir, std::uint64_t after) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind("frame-", 0) == 0) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());  // the numbers have a fixed width
    std::vector<SavedFrame> frames;
    for (const auto& path : paths) {
        std::uint64_t number = std::stoull(path.stem().string().substr(6));
        if (number <= after) continue;
        std::optional<Frame> frame = read_png(path.string());
        if (!frame) {
            ADD_FAILURE() << "cannot read the frame " << path;
            continue;
        }
        frames.push_back({number, screen_of(*frame)});
    }
    return frames;
}

std::optional<std::size_t> find_screen(const std::vector<SavedFrame>& frames, const Screen& screen, std::size_t from) {
    for (std::size_t k = from; k < frames.size(); ++k)
        if (frames[k].screen == screen) return k;
    return std::nullopt;
}

}  // namespace vga400::test
