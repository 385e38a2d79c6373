#pragma once
// The files of a frames folder (VGA400_FRAMES).
#include <cstdint>
#include <string>
#include <vector>

namespace vga400::test {

struct FrameFile {
    std::string path;
    // The frame count in its name: frame-NNNNNN.png, or for a screen shown
    // only at a key wait frame-NNNNNN-keywait-KK.png, after the frame
    // NNNNNN - 1 and before the frame NNNNNN.
    std::uint64_t number = 0;
};

// The frame files of the folder in the order they were shown.
std::vector<FrameFile> saved_frame_files(const std::string& dir);

}  // namespace vga400::test
