// A folder where a program looks for a data file is no file: the loader
// says the file is not found and the program ends with status 0, before any
// key wait, as it does when the file is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/support/run_program.h"

namespace vga400 {
namespace {

namespace fs = std::filesystem;

struct FolderCase {
    const char* name;
    const char* program;
    std::vector<const char*> files;  // data files in the working folder
    const char* folder;              // the data file's name, given to a folder
    const char* message;
};
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

const FolderCase kFolderCases[] = {
    {"CelPicture", "ovak9", {}, "scale.cel", "scale.cel file not found\n."},
    {"PcxPicture", "ovak10", {}, "maul01.pcx", "maul01.pcx file not found\n."},
    {"HangulFont", "ovak8", {"english.fnt"}, "hangul.fnt", "Font file not found\n"},
    {"LatinFont", "ovak8", {"hangul.fnt"}, "english.fnt", "Font file not found\n"},
};

class DataFileFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFileFolder, CountsAsNotFound) {
    const FolderCase& c = GetParam();
    const fs::path dir = test::make_temp_dir("folder-for-data-file");
    for (const char* file : c.files) fs::copy_file(fs::path(VGA400_DATA_DIR) / file, dir / file);
    fs::create_directory(dir / c.folder);
    test::ProgramRun run = test::run_program(c.program, "xxxx", dir.string());
    EXPECT_EQ(run.out, c.message);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.snapshots.empty()) << "no key wait is reached";
}

INSTANTIATE_TEST_SUITE_P(Loaders, DataFileFolder, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vga400
