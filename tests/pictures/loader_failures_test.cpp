// The loaders' failure paths, run as processes: the exact message on
// standard output, exit status 0, no key wait, in the order the checks fire.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "tests/pictures/test_files.h"
#include "tests/support/run_program.h"

namespace vga400::test {
namespace {

const std::string kProbe = "test-probes/picture_loader_probe";

// A folder holding the given files.
std::string folder_with(const std::vector<std::pair<std::string, Bytes>>& files) {
    std::string dir = make_temp_dir("pictures");
    for (const auto& [name, bytes] : files) {
        std::FILE* out = std::fopen((dir + "/" + name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    return dir;
}

// Two columns and one row: codes 3 and 4 are below C0h, so each is a single pixel.
Bytes small_pcx() {
    Bytes file = pcx_header_bytes(1, 0);
    file += {3, 4};
    return file += pcx_palette_tail(0x40);
}

Bytes cel_of(std::uint16_t width, std::uint16_t height) {
    // Widening before the product keeps it out of int arithmetic. With either side 0 there are no
    // pixel bytes, and the file ends after its palette.
    return cel_bytes(width, height, repeat(768, 7), repeat(std::size_t{width} * height, 9));
}

struct FailureCase {
    const char* name;
    const char* loader;
    const char* file;
    Bytes contents;          // empty: no such file
    const char* heap_limit;  // nullptr: the default
    std::string message;     // "returned\n" when the loader returns
};

// GoogleTest calls this to print a parameter; without it a failure would show the struct as raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// The limits sit on both sides of each need. A PCX block takes 320 * 200 = 64000 bytes, so 63999
// fails and 64000 is enough. The 10 by 10 cel takes 100 bytes and then 768 for its palette: 99
// fails at the first, 867 at the second, and 868 holds both. A limit of 0100000 read as octal
// would be 32768, too small for the block. The three-byte cel ends inside its width field and
// gives no height.
const FailureCase kFailureCases[] = {
    {"PcxNotFound", "pcx", "nothere.pcx", {}, nullptr, "nothere.pcx file not found\n."},
    {"PcxBlockNotAllocated", "pcx", "small.pcx", small_pcx(), "63999", "momory allocation error data !!!\n"},
    {"PcxAllocatesBeforeItOpens", "pcx", "nothere.pcx", {}, "63999", "momory allocation error data !!!\n"},
    {"PcxJustEnoughMemory", "pcx", "small.pcx", small_pcx(), "64000", "returned\n"},
    {"PcxHeapLimitWithALeadingZeroIsDecimal", "pcx", "small.pcx", small_pcx(), "0100000", "returned\n"},
    {"CelNotFound", "cel", "scale.cel", {}, nullptr, "scale.cel file not found\n."},
    {"CelOpensBeforeItAllocates", "cel", "nothere.cel", {}, "1", "nothere.cel file not found\n."},
    {"CelOfWidth0", "cel", "wide.cel", cel_of(0, 5), nullptr, "momory allocation error data !!!\n"},
    {"CelOfHeight0", "cel", "tall.cel", cel_of(5, 0), nullptr, "momory allocation error data !!!\n"},
    {"CelTooShortForItsSize", "cel", "tiny.cel", {0x01, 0x02, 0x03}, nullptr, "momory allocation error data !!!\n"},
    {"CelBlockNotAllocated", "cel", "ten.cel", cel_of(10, 10), "99", "momory allocation error data !!!\n"},
    {"CelPaletteNotAllocated", "cel", "ten.cel", cel_of(10, 10), "867", "memory allocation error pal \n"},
    {"CelJustEnoughMemory", "cel", "ten.cel", cel_of(10, 10), "868", "returned\n"},
};

class LoaderFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LoaderFailure, PrintsItsMessageAndExitsWithStatus0) {
    const FailureCase& c = GetParam();
    std::vector<std::pair<std::string, Bytes>> files;
    // A case with no contents leaves the folder empty, which is how the loader comes to miss its
    // file.
    if (!c.contents.empty()) files.push_back({c.file, c.contents});
    std::map<std::string, std::string> env = {{"VGA400_PROBE_LOADER", c.loader}, {"VGA400_PROBE_FILE", c.file}};
    // Assigning a null pointer to a std::string is undefined, so the variable is set only when the
    // case has a limit.
    if (c.heap_limit) env["VGA400_HEAP_LIMIT"] = c.heap_limit;
    ProgramRun run = run_program(kProbe, "", folder_with(files), env);
    // The probe prints "returned" after the loader call, so a bare error message here also shows
    // that the loader ended the process itself.
    EXPECT_EQ(run.out, c.message);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Loaders, LoaderFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ovak9Failure, WithoutItsPictureItEndsBeforeItsKeyWait) {
    ProgramRun run = run_program("ovak9", "x", folder_with({}));
    EXPECT_EQ(run.out, "scale.cel file not found\n.");
    EXPECT_EQ(run.exit_status, 0);
    // With its picture present, the same program gives one snapshot for its key wait.
    EXPECT_TRUE(run.snapshots.empty()) << "no key wait is reached";
}

// 0 * 300 asks for a block of no bytes, which load_cel reports as a failed allocation, not as an
// empty picture.
TEST(Ovak9Failure, APictureOfWidth0EndsWithTheAllocationMessage) {
    ProgramRun run = run_program("ovak9", "x", folder_with({{"scale.cel", cel_of(0, 300)}}));
    EXPECT_EQ(run.out, "momory allocation error data !!!\n");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(run.snapshots.empty());
}

}  // namespace
}  // namespace vga400::test
