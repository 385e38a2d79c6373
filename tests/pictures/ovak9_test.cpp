// ovak9 headless: at its key wait the screen shows the built "scale.cel"
// with its top-left corner at (100, 100), cut at the page edges, in the
// cel's own palette.
#include <gtest/gtest.h>

#include <array>

#include "tests/pictures/test_files.h"
#include "tests/support/files.h"
#include "tests/support/run_program.h"
#include "tests/support/screen_check.h"

namespace vga400::test {
namespace {

TEST(Ovak9, ShowsTheCelAt100_100CutAtTheEdgesInItsPalette) {
    Bytes cel = read_file_bytes(std::string(VGA400_DATA_DIR) + "/scale.cel");
    ASSERT_GE(cel.size(), 800u);
    int width = cel[2] | cel[3] << 8;
    int height = cel[4] | cel[5] << 8;
    ASSERT_EQ(cel.size(), 800u + std::size_t(width) * height);
    ASSERT_GT(width, 220) << "the picture should reach past the right edge";
    ASSERT_GT(height, 300) << "the picture should reach past the bottom edge";

    ProgramRun run = run_program("ovak9", "x", VGA400_DATA_DIR);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(run.snapshots.size(), 1u) << "one key wait";
    std::array<std::uint8_t, 768> palette{};
    for (int i = 0; i < 768; ++i) palette[i] = cel[32 + i] & 0x3F;
    expect_screen(
        run.snapshots[0], palette,
        [&](int x, int y) -> std::uint8_t {
            bool on_picture = x >= 100 && y >= 100;
            return on_picture ? cel[800 + std::size_t(y - 100) * width + (x - 100)] : 0;
        },
        "the key wait");
}

}  // namespace
}  // namespace vga400::test
