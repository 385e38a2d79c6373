// The tool run as the build runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "source_and_font.h"
#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// The status stays -1 unless the run hands back a value of zero or more, so a comparison with 0
// has a definite number in every case.
struct ToolRun {
    int status;
    std::string output;
};

// Runs the tool with the arguments and collects its standard output.
ToolRun run_mkhangul(const std::vector<std::string>& arguments) {
    // The program's own path goes first, as in any argument vector, and the arguments of the test
    // follow it in order.
    std::vector<std::string> argv = {MKHANGUL_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ToolRun run{-1, ""};
    const std::optional<int> status = vga400::test::run_to_end(argv, {}, vga400::test::kProgramTimeLimit, &run.output);
    // A run without a status and one with a negative status both end as -1, which no test can take
    // for success.
    if (status && *status >= 0) run.status = *status;
    return run;
}

class Mkhangul : public testing::Test {
protected:
    // The process number keeps test programs that run at the same time out of each other's folder.
    // Tests within one process reuse the name, which works because TearDown removes the folder
    // with all it holds before the next SetUp.
    fs::path dir = fs::temp_directory_path() / ("mkhangul_test_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Mkhangul, TwoRunsWriteTheSameBytesAsTheBuild) {
    const fs::path once = dir / "once.fnt";
    const fs::path twice = dir / "twice.fnt";
    ASSERT_EQ(run_mkhangul({VGA400_UNIFONT_HEX, once.string()}).status, 0);
    ASSERT_EQ(run_mkhangul({VGA400_UNIFONT_HEX, twice.string()}).status, 0);
    const auto bytes = vga400::test::read_file_bytes(once);
    // 8 sets of 20 first glyphs, 4 sets of 22 middle and 4 sets of 28 end glyphs, at 32 bytes
    // each: 5120 + 2816 + 3584 = 11520.
    EXPECT_EQ(bytes.size(), 11520u);
    // The comparison stands inside EXPECT_TRUE so that a failure does not print thousands of
    // bytes.
    EXPECT_TRUE(bytes == vga400::test::read_file_bytes(twice));
    EXPECT_TRUE(bytes == vga400::test::read_file_bytes(VGA400_DATA_DIR "/hangul.fnt"));
}

// The first number after `label` in the output, or -1.
long figure_after(const std::string& output, const std::string& label) {
    // strtol skips the blanks after the label and stops at the first character that is no digit,
    // so "label: 12 (0.1 %)" with the label "label:" gives 12. A label that is absent gives -1,
    // which no count can equal.
    const auto at = output.find(label);
    if (at == std::string::npos) return -1;
    return std::strtol(output.c_str() + at + label.size(), nullptr, 10);
}

// The tool prints its figures beside those of the per-pixel font of old, the
// same after writing and on --measure; its count of misread everyday
// syllables is the one that this folder's own composition finds.
TEST_F(Mkhangul, PrintsTheFiguresBesideTheOldOnesAfterWritingAndOnMeasure) {
    const fs::path font = dir / "font.fnt";
    const ToolRun written = run_mkhangul({VGA400_UNIFONT_HEX, font.string()});
    // The measuring run reads the font that the first run has just written, so the two cannot
    // change places.
    const ToolRun measured = run_mkhangul({"--measure", VGA400_UNIFONT_HEX, font.string()});
    ASSERT_EQ(written.status, 0);
    ASSERT_EQ(measured.status, 0);
    EXPECT_EQ(written.output, measured.output);
    for (const char* words :
         {"KS X 1001 syllables that read as another", "all syllables that read as another", "mean wrong pixels",
          "exactly matching", "within 4 pixels", "per-pixel font", "166", "1472 (13.18 %)", "3.06", "82.0 %"})
        EXPECT_NE(measured.output.find(words), std::string::npos) << words;

    const auto bytes = vga400::test::read_file_bytes(font);
    // This has to come before compose, which indexes the font without a bounds check.
    ASSERT_EQ(bytes.size(), 11520u);
    const auto source = font_check::source_syllables(VGA400_UNIFONT_HEX);
    long misread = 0;
    // reads_as also refuses a tie, so a syllable whose glyph is as near to another drawing as to
    // its own counts as misread.
    for (const int n : font_check::ks_x_1001_syllables())
        misread += !font_check::reads_as(font_check::compose(bytes, n), n, source);
    EXPECT_EQ(figure_after(measured.output, "KS X 1001 syllables that read as another:"), misread);
}

TEST_F(Mkhangul, DrawsASheetOfTheEverydaySyllablesOrOfAText) {
    const fs::path everyday = dir / "everyday.png";
    const fs::path text = dir / "text.png";
    const std::string font = VGA400_DATA_DIR "/hangul.fnt";
    ASSERT_EQ(run_mkhangul({"--sheet", VGA400_UNIFONT_HEX, font, everyday.string()}).status, 0);
    ASSERT_EQ(run_mkhangul({"--sheet", VGA400_UNIFONT_HEX, font, text.string(), "원 월 눈"}).status, 0);
    const auto everyday_png = vga400::test::read_file_bytes(everyday);
    // The slice below needs at least four bytes. A PNG begins with the byte 89h, and the letters
    // follow at positions 1 to 3.
    ASSERT_GT(everyday_png.size(), 24u);
    EXPECT_EQ(std::string(everyday_png.begin() + 1, everyday_png.begin() + 4), "PNG");
    // Three syllables and two blanks must give a smaller picture than the whole everyday set.
    EXPECT_LT(vga400::test::read_file_bytes(text).size(), everyday_png.size());
    // EAh B0h are the first two bytes of a three-byte UTF-8 character. The tool must refuse such a
    // text and leave no picture behind.
    EXPECT_NE(run_mkhangul({"--sheet", VGA400_UNIFONT_HEX, font, (dir / "bad.png").string(), "\xEA\xB0"}).status, 0);
    EXPECT_FALSE(fs::exists(dir / "bad.png"));
}

TEST_F(Mkhangul, BadInputFailsWithoutWritingAFont) {
    const fs::path font = dir / "font.fnt";
    const fs::path short_font = dir / "short.fnt";
    // The file exists and can be read, but 6000 bytes are fewer than the 11520 of a whole font, so
    // it is the length that has to be refused.
    std::ofstream(short_font, std::ios::binary) << std::string(6000, '\0');
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"missing source", {(dir / "none.hex").string(), font.string()}},
        {"measure of a short font", {"--measure", VGA400_UNIFONT_HEX, short_font.string()}},
        {"no arguments", {}},
    };
    // The folder starts empty for each test, so a font found here can only come from one of these
    // runs.
    for (const Case& c : cases) {
        EXPECT_NE(run_mkhangul(c.arguments).status, 0) << c.what;
        EXPECT_FALSE(fs::exists(font)) << c.what;
    }
}

}  // namespace
