// The tool run as the build runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status;
    std::string output;
};

// Runs the tool with the arguments (each quoted) and collects its standard output.
ToolRun run_mkhangul(const std::vector<std::string>& arguments) {
    std::string command = "'" MKHANGUL_PATH "'";
    for (const auto& argument : arguments) command += " '" + argument + "'";
    command += " 2>/dev/null";
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<char> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Mkhangul : public testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("mkhangul_test_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Mkhangul, TwoRunsWriteTheSameBytesAsTheBuild) {
    const fs::path once = dir / "once.fnt";
    const fs::path twice = dir / "twice.fnt";
    ASSERT_EQ(run_mkhangul({VGA400_UNIFONT_HEX, once.string()}).status, 0);
    ASSERT_EQ(run_mkhangul({VGA400_UNIFONT_HEX, twice.string()}).status, 0);
    const auto bytes = file_bytes(once);
    EXPECT_EQ(bytes.size(), 11520u);
    EXPECT_TRUE(bytes == file_bytes(twice));
    EXPECT_TRUE(bytes == file_bytes(VGA400_DATA_DIR "/hangul.fnt"));
}

TEST_F(Mkhangul, PrintsTheThreeFiguresAfterWritingAndOnMeasure) {
    const fs::path font = dir / "font.fnt";
    const ToolRun written = run_mkhangul({VGA400_UNIFONT_HEX, font.string()});
    const ToolRun measured = run_mkhangul({"--measure", VGA400_UNIFONT_HEX, font.string()});
    ASSERT_EQ(written.status, 0);
    ASSERT_EQ(measured.status, 0);
    for (const char* figure : {"mean wrong pixels", "exactly matching", "within 4 pixels"})
        EXPECT_NE(measured.output.find(figure), std::string::npos) << figure;
    EXPECT_EQ(written.output, measured.output);
}

TEST_F(Mkhangul, BadInputFailsWithoutWritingAFont) {
    const fs::path font = dir / "font.fnt";
    const fs::path short_font = dir / "short.fnt";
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
    for (const Case& c : cases) {
        EXPECT_NE(run_mkhangul(c.arguments).status, 0) << c.what;
        EXPECT_FALSE(fs::exists(font)) << c.what;
    }
}

}  // namespace
