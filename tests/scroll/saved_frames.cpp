/*
 * Loads saved frame files as numbered screens and searches them by exact cell equality.
 */
#include "tests/scroll/saved_frames.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/frame_files.h"
#include "tests/support/png_read.h"

namespace vga400::test {

std::vector<SavedFrame> saved_frames(const std::string& dir, std::uint64_t after) {
    std::vector<SavedFrame> frames;
    for (const FrameFile& file : saved_frame_files(dir)) {
        if (file.number <= after) continue;
        std::optional<Frame> frame = read_png(file.path);
        if (!frame) {
            // A non-fatal failure: the test fails, but later frames are still loaded, so the
            // result can skip a number.
            ADD_FAILURE() << "cannot read the frame " << std::filesystem::path(file.path);
            continue;
        }
        frames.push_back({file.number, screen_of(*frame)});
    }
    return frames;
}

std::optional<std::size_t> find_screen(const std::vector<SavedFrame>& frames, const Screen& screen, std::size_t from) {
    // Passing the last hit plus one as `from` checks an order of screens; a `from` past the end
    // finds nothing.
    for (std::size_t k = from; k < frames.size(); ++k)
        if (frames[k].screen == screen) return k;
    return std::nullopt;
}

}  // namespace vga400::test
