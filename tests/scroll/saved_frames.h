#pragma once
// The frames that a run wrote into its frames folder (VGA400_FRAMES), as
// screens, and finding expected screens among them in order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/scroll/screen_model.h"

namespace vga400::test {

struct SavedFrame {
    std::uint64_t number = 0;  // the frame count at its scanout
    Screen screen;
};

// The frames of the folder numbered above `after`, in order.
std::vector<SavedFrame> saved_frames(const std::string& dir, std::uint64_t after = 0);

// The position of the first frame at or after `from` that shows `screen`.
std::optional<std::size_t> find_screen(const std::vector<SavedFrame>& frames, const Screen& screen, std::size_t from);

}  // namespace vga400::test
