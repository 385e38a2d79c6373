// The picture files that the build draws for the example programs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/run_program.h"
#include "tests/support/tiny_pcx_decoder.h"

namespace vga400::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kDataDir = VGA400_DATA_DIR;

// Signed components, so that the difference of two entries can go below zero before std::abs.
struct Entry {
    int red, green, blue;
};

Entry entry_of(const std::uint8_t* components) { return {components[0], components[1], components[2]}; }

// Weighted by how bright each primary looks. The weights add up to 100, so a white of 63, 63, 63
// gives 6300. The results serve only for comparison with each other.
int brightness(Entry e) { return 30 * e.red + 59 * e.green + 11 * e.blue; }

// Both village palettes are made of ramps that start at multiples of 16 and
// go from dark to light in small steps, which keeps fades and grey smooth.
void expect_smooth_ramps_of_16(const std::array<Entry, 256>& palette, const std::string& name) {
    for (int i = 0; i < 256; ++i) {
        // The first entry of a ramp has no predecessor in its own ramp: 17 is compared with 16,
        // but 16 is not compared with 15.
        if (i % 16 == 0) {
            continue;
        }
        const Entry a = palette[i - 1];
        const Entry b = palette[i];
        EXPECT_LE(std::abs(a.red - b.red), 8) << name << " entry " << i;
        EXPECT_LE(std::abs(a.green - b.green), 8) << name << " entry " << i;
        EXPECT_LE(std::abs(a.blue - b.blue), 8) << name << " entry " << i;
        // Equal brightness passes, since neighbouring entries may round to the same colour.
        EXPECT_GE(brightness(b), brightness(a)) << name << " entry " << i;
    }
}

// Keeps the palette twice: the 8-bit bytes of the file inside pcx, and the 6-bit values here,
// which the ramp and brightness checks use.
struct Scene {
    DecodedPcx pcx;
    std::array<Entry, 256> palette{};  // in DAC units, as the loader shifts them
};

Scene load_scene(const std::string& name) {
    Scene scene{decode_pcx(read_file_bytes(kDataDir + "/" + name)), {}};
    for (int i = 0; i < 256; ++i) {
        // Dropping two bits maps 0..255 to 0..63.
        scene.palette[i] = {scene.pcx.palette[3 * i] >> 2, scene.pcx.palette[3 * i + 1] >> 2,
                            scene.pcx.palette[3 * i + 2] >> 2};
    }
    return scene;
}

class VillageScene : public testing::TestWithParam<const char*> {};

TEST_P(VillageScene, IsA320By200PictureAsTheLoaderTakesIt) {
    const Bytes file = read_file_bytes(kDataDir + "/" + GetParam());
    const DecodedPcx pcx = decode_pcx(file);
    EXPECT_EQ(pcx.manufacturer, 0x0A);
    EXPECT_EQ(pcx.bits_per_pixel, 8);
    EXPECT_EQ(pcx.planes, 1);
    EXPECT_EQ(pcx.x1, 0);
    EXPECT_EQ(pcx.y1, 0);
    EXPECT_EQ(pcx.x2, 319);
    EXPECT_EQ(pcx.y2, 199);
    EXPECT_EQ(pcx.bytes_per_line, 320);
    // The codes must end exactly where the last 769 bytes begin, which are the marker and 256 x 3
    // palette bytes. A gap or an overlap fails here.
    EXPECT_EQ(pcx.codes_end, file.size() - 769);
    EXPECT_EQ(pcx.marker, 0x0C);
}

TEST_P(VillageScene, PaletteIsSmoothRampsOfSixBitColours) {
    const Scene scene = load_scene(GetParam());
    expect_smooth_ramps_of_16(scene.palette, GetParam());
    for (int i = 0; i < 768; ++i) {
        // The low two bits repeat the top ones, so the shift loses nothing.
        const int six_bit = scene.pcx.palette[i] >> 2;
        // A 6-bit 33 is stored as 132 + 2 = 134, and 134 >> 2 is 33 again. In the same way 63
        // becomes 255, so full brightness is kept.
        EXPECT_EQ(scene.pcx.palette[i], (six_bit << 2) | (six_bit >> 4)) << "component " << i;
    }
}

TEST_P(VillageScene, UsesMostOfItsPalette) {
    const Scene scene = load_scene(GetParam());
    // The set keeps one copy of each colour number, so its size is the number of palette entries
    // in use.
    const std::set<std::uint8_t> used(scene.pcx.pixels.begin(), scene.pcx.pixels.end());
    EXPECT_GE(used.size(), 160u);
}

INSTANTIATE_TEST_SUITE_P(Files, VillageScene, testing::Values("maul01.pcx", "maul02.pcx"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Cuts the name to maul01 or maul02, because a test name may not
                             // contain the dot.
                             return std::string(info.param).substr(0, 6);
                         });

TEST(VillageScenes, DifferInPicturesAndPalettes) {
    const Scene day = load_scene("maul01.pcx");
    const Scene dusk = load_scene("maul02.pcx");
    std::size_t different = 0;
    for (std::size_t i = 0; i < day.pcx.pixels.size(); ++i) {
        // Compares colour numbers, not colours, so two scenes that differed only in their palettes
        // would fail.
        different += day.pcx.pixels[i] != dusk.pcx.pixels[i];
    }
    EXPECT_GT(different, day.pcx.pixels.size() / 2);
    int darker = 0;
    for (int i = 0; i < 256; ++i) {
        // Entries are compared at the same number, so this is about the palettes alone, whatever
        // the pictures use.
        darker += brightness(dusk.palette[i]) < brightness(day.palette[i]);
    }
    EXPECT_GT(darker, 200) << "the dusk palette should be the darker one";
}

TEST(ScaleCel, IsLargerThanThePartOfThePageItIsShownOn) {
    const Bytes file = read_file_bytes(kDataDir + "/scale.cel");
    ASSERT_GE(file.size(), 800u);
    // Width and height are stored low byte first at offsets 2 and 4.
    const int width = file[2] | (file[3] << 8);
    const int height = file[4] | (file[5] << 8);
    // Put at (100, 100) on a 320 x 400 page, 220 x 300 of it are visible.
    EXPECT_GT(width, 220);
    EXPECT_GT(height, 300);
    ASSERT_EQ(file.size(), 800u + static_cast<std::size_t>(width) * height);
    const std::set<std::uint8_t> used(file.begin() + 800, file.end());
    // 256 different values in bytes means that each colour number from 0 to 255 occurs at least
    // once.
    EXPECT_EQ(used.size(), 256u) << "the picture shows every colour of its scale";
}

TEST(ScaleCel, PaletteIsASmoothScaleOfSixBitColours) {
    const Bytes file = read_file_bytes(kDataDir + "/scale.cel");
    ASSERT_GE(file.size(), 800u);
    // Bytes 32 to 799 are the palette; a DAC component has six bits, so 63 is its largest value.
    for (int i = 32; i < 800; ++i) {
        EXPECT_LE(file[i], 63) << "palette byte " << i - 32;
    }
    // Entries 0..254 run through the scale; entry 255 is the white of the grid.
    for (int i = 1; i < 255; ++i) {
        // Entry i starts at byte 32 + 3 * i, so entry 1 is at 35 and is compared with entry 0 at
        // 32.
        const Entry a = entry_of(&file[32 + 3 * (i - 1)]);
        const Entry b = entry_of(&file[32 + 3 * i]);
        // The limit is on the sum of the three changes, which is stricter than the limit for each
        // component in the village palettes.
        EXPECT_LE(std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue), 8)
            << "entry " << i;
    }
}

TEST(PictureTool, WritesTheSameBytesEveryRun) {
    // The process number in the folder name keeps two test runs at the same time from writing into
    // each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mkpictures_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The tool takes the output folder as its argument. Its success is asserted first because the
    // comparison reads the files it writes.
    ASSERT_EQ(run_to_end({MKPICTURES_PATH, folder.string()}, {}, kProgramTimeLimit), 0);
    for (const char* name : {"maul01.pcx", "maul02.pcx", "scale.cel"}) {
        EXPECT_EQ(read_file_bytes((folder / name).string()), read_file_bytes(kDataDir + "/" + name)) << name;
    }
    std::filesystem::remove_all(folder);
}

// An independent decoder must see the same picture: ImageMagick, when it is
// installed, reads the PCX file into plain RGB bytes.
TEST(VillageScenes, ImageMagickDecodesTheSamePixels) {
    // The picture goes to standard output as bare bytes, three to a pixel. Error text is
    // discarded, so a missing command leaves just a failing status and no output.
    const std::string command = "convert " + kDataDir + "/maul01.pcx -depth 8 rgb:- 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    Bytes rgb;
    std::array<std::uint8_t, 4096> buffer;
    // A read may return less than a full buffer, so only the bytes received are appended; zero
    // ends the loop.
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        rgb.insert(rgb.end(), buffer.begin(), buffer.begin() + got);
    }
    // Called after the pipe is read to its end; it waits for the command and returns its status.
    const int status = pclose(pipe);
    // Only a failure without output counts as a missing tool. A failure after some output goes on
    // to the size check.
    if (status != 0 && rgb.empty()) {
        GTEST_SKIP() << "ImageMagick's convert is not available";
    }
    const Scene scene = load_scene("maul01.pcx");
    ASSERT_EQ(rgb.size(), 320u * 200 * 3);
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < scene.pcx.pixels.size(); ++i) {
        // Uses the 8-bit palette of the file, not the shifted one in scene.palette, because the
        // converted bytes have 8 bits too.
        const std::uint8_t* stored = &scene.pcx.palette[3 * scene.pcx.pixels[i]];
        // A pixel counts once even if several of its components differ, and the total is reported
        // once instead of for each of 64000 pixels.
        mismatches += rgb[3 * i] != stored[0] || rgb[3 * i + 1] != stored[1] || rgb[3 * i + 2] != stored[2];
    }
    EXPECT_EQ(mismatches, 0u);
}

}  // namespace
}  // namespace vga400::test
