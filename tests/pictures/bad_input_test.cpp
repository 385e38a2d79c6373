// Random and cut-short PCX and cel files: the loaders read them without a
// crash and without an access outside a buffer (the suite runs under
// AddressSanitizer), and what they give follows from the file's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "tests/pictures/test_files.h"
#include "tests/support/machine_fixture.h"

namespace vga400::test {
namespace {

// The palette as read_pcx takes it: the last 768 bytes shifted to 6 bits,
// all 0 when the file is shorter than that.
Bytes expected_pcx_palette(const Bytes& file) {
    Bytes palette(768, 0);
    // No marker is looked for. A file of exactly 768 bytes is taken whole as palette, and one
    // below 896 bytes has a palette that overlaps its header.
    if (file.size() >= 768)
        for (std::size_t i = 0; i < 768; ++i) palette[i] = file[file.size() - 768 + i] >> 2;
    return palette;
}

class BadInput : public MachineTest {
protected:
    // Every test gets a new fixture and so starts from this seed. Within a test the state carries
    // over from case to case, so a failing case comes back only when the cases before it run too.
    std::mt19937 random{20240601};

    Bytes random_bytes(std::size_t count) {
        Bytes bytes(count);
        std::uniform_int_distribution<int> byte(0, 255);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
        return bytes;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Checks header, palette and heap but not the decoded pixels. An ASSERT in here leaves only
    // this helper, so the caller's loop goes on with its next file.
    void load_pcx_and_check(const Bytes& file) {
        std::int8_t* block = read_pcx(write_scratch_file("bad.pcx", file).c_str());
        ASSERT_NE(block, nullptr);
        Bytes want_header(file.begin(),
                          file.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(file.size(), 128)));
        // A file of 40 bytes must leave 40 header bytes and 88 zeros, with nothing left over from
        // the file loaded before.
        want_header.resize(128, 0);
        ASSERT_EQ(std::memcmp(&header, want_header.data(), 128), 0);
        ASSERT_EQ(Bytes(PALETTE, PALETTE + 768), expected_pcx_palette(file));
        farfree(block);
        // With the returned block freed, the heap must be empty, so read_pcx may keep no buffer of
        // its own.
        ASSERT_EQ(pc().heap().in_use(), 0u);
        forget_accesses();
    }
};

TEST_F(BadInput, RandomPcxFiles) {
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        Bytes file = random_bytes(static_cast<std::size_t>(pick(0, 2500)));
        // Most cases with a plausible size, so that the decoder runs long.
        if (file.size() >= 12 && i % 4 != 0) {
            std::int16_t x2 = static_cast<std::int16_t>(pick(-400, 700)),
                         y2 = static_cast<std::int16_t>(pick(-300, 500));
            std::memcpy(&file[8], &x2, 2);
            std::memcpy(&file[10], &y2, 2);
        }
        load_pcx_and_check(file);
    }
}

TEST_F(BadInput, PcxFilesCutShortAtEveryKindOfPlace) {
    Bytes whole = pcx_header_bytes(319, 199);
    for (int row = 0; row < 200; ++row)
        for (int x = 0; x < 320;) {
            // The last run of a row may pass column 319, since x can be 319 when a run of up to 63
            // begins.
            int count = pick(1, 63);
            whole += pcx_run(static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(pick(0, 255)));
            x += count;
        }
    whole += pcx_palette_tail(0x99);
    for (int i = 0; i < 1500; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // The first 200 cases take each length from 0 to 199, which covers every cut inside the
        // 128-byte header. The others cut anywhere, the full length included.
        std::size_t length =
            i < 200 ? static_cast<std::size_t>(i) : static_cast<std::size_t>(pick(0, static_cast<int>(whole.size())));
        load_pcx_and_check(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
    }
}

TEST_F(BadInput, RandomAndCutShortCelFiles) {
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // Now and then a picture of more than 65535 pixels.
        int most_pixels = i % 50 == 0 ? 120000 : 8000;
        std::uint16_t width = static_cast<std::uint16_t>(pick(1, 400));
        std::uint16_t height = static_cast<std::uint16_t>(pick(1, std::max(1, most_pixels / width)));
        std::size_t pixels = std::size_t{width} * height;
        // The pixels start at byte 800, and up to 50 surplus bytes follow them.
        Bytes file = random_bytes(800 + pixels + static_cast<std::size_t>(pick(0, 50)));
        std::memcpy(&file[2], &width, 2);
        std::memcpy(&file[4], &height, 2);
        // At least 6 bytes stay, so the width and height in bytes 2 to 5 are never cut off.
        file.resize(static_cast<std::size_t>(pick(6, static_cast<int>(file.size()))));

        std::uint16_t xsize = 0, ysize = 0;
        std::int8_t* block = load_cel(write_scratch_file("bad.cel", file).c_str(), &xsize, &ysize);
        ASSERT_EQ(xsize, width);
        ASSERT_EQ(ysize, height);
        // Pixels missing from the file must read as 0: for 10 x 10 and 850 bytes, 50 come from the
        // file and 50 are zeros. A file below 800 bytes gives only zeros, and the resize also
        // drops the surplus bytes.
        Bytes want(file.begin() + std::min<std::ptrdiff_t>(800, file.size()), file.end());
        want.resize(pixels, 0);
        const auto* got = reinterpret_cast<const std::uint8_t*>(block);
        ASSERT_TRUE(std::equal(want.begin(), want.end(), got))
            << width << " x " << height << ", " << file.size() << " bytes";
        farfree(block);
        ASSERT_EQ(pc().heap().in_use(), 0u);
        forget_accesses();
    }
}

}  // namespace
}  // namespace vga400::test
