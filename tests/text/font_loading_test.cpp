// read_font with font files of our own making: the tables fill in file
// order as far as the file reaches and keep what the file does not reach.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "tests/support/run_program.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// 5120 bytes of first, 2816 of mid and 3584 of endtable.
constexpr std::size_t kHangulFileBytes = 11520;
constexpr std::uint8_t kUntouched = 0x5A;

// Bytes that differ from their neighbours and from the untouched marker.
Bytes numbered_bytes(std::size_t count, unsigned seed) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // 251 is prime, so the values run through all 251 remainders before repeating, and a table
        // shifted by a few bytes shows. With seed 3, byte 120 would be 843 % 251 = 90, the marker
        // itself, so it becomes 1.
        bytes[i] = static_cast<std::uint8_t>((i * 7 + seed) % 251);
        if (bytes[i] == kUntouched) bytes[i] = 1;
    }
    return bytes;
}

void write_file(const std::string& path, const Bytes& bytes) {
    // Opening for output empties an existing file, so writing a shorter file over a longer one
    // leaves no old tail.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The four tables, as the bytes of the Hangul file they stand for and the Latin file.
Bytes hangul_tables() {
    // The three table sizes must add up to kHangulFileBytes, or the copies would overrun the
    // buffer or leave zeros at its end.
    Bytes all(kHangulFileBytes);
    std::memcpy(all.data(), first, sizeof first);
    std::memcpy(all.data() + sizeof first, mid, sizeof mid);
    std::memcpy(all.data() + sizeof first + sizeof mid, endtable, sizeof endtable);
    return all;
}
Bytes latin_table() {
    return Bytes(reinterpret_cast<std::uint8_t*>(english), reinterpret_cast<std::uint8_t*>(english) + sizeof english);
}

// read_font takes no path, so each test writes hangul.fnt and english.fnt to a fresh folder and
// makes it the current one.
class FontLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = vga400::test::make_temp_dir("fonts");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        // The tables are globals that outlive a test, so each test starts by marking them again.
        std::memset(first, kUntouched, sizeof first);
        std::memset(mid, kUntouched, sizeof mid);
        std::memset(endtable, kUntouched, sizeof endtable);
        std::memset(english, kUntouched, sizeof english);
    }
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { std::filesystem::current_path(previous_); }

    void write(const std::string& name, const Bytes& bytes) { write_file(folder_ + "/" + name, bytes); }

private:
    std::string folder_;
    std::filesystem::path previous_;
};

TEST_F(FontLoadingTest, FullFilesFillTheTablesInFileOrder) {
    const Bytes hangul = numbered_bytes(kHangulFileBytes, 3);
    const Bytes latin = numbered_bytes(4096, 11);
    write("hangul.fnt", hangul);
    write("english.fnt", latin);
    read_font();

    EXPECT_EQ(hangul_tables(), hangul);
    EXPECT_EQ(latin_table(), latin);
    // Glyphs at the places the file layout gives them.
    EXPECT_EQ(static_cast<std::uint8_t>(first[6][3][0]), hangul[3936]);
    // mid begins at 5120 and a glyph is 32 bytes: 5120 + (3 * 22 + 19) * 32 = 7840.
    EXPECT_EQ(static_cast<std::uint8_t>(mid[3][19][0]), hangul[7840]);
    EXPECT_EQ(static_cast<std::uint8_t>(endtable[3][4][0]), hangul[10752]);
    EXPECT_EQ(static_cast<std::uint8_t>(endtable[3][27][31]), hangul[11519]);
    // Latin glyphs take 16 bytes: 0x67 is 103, and 103 * 16 = 1648.
    EXPECT_EQ(static_cast<std::uint8_t>(english[0x67][0]), latin[1648]);
}

TEST_F(FontLoadingTest, ShortHangulFileFillsAsFarAsItReachesAndLeavesTheRest) {
    // 6000 bytes fill first and reach 880 bytes into mid. The break falls inside a glyph, since
    // 880 = 27 * 32 + 16.
    const Bytes hangul = numbered_bytes(6000, 5);
    write("hangul.fnt", hangul);
    write("english.fnt", numbered_bytes(4096, 1));
    read_font();

    const Bytes tables = hangul_tables();
    for (std::size_t i = 0; i < kHangulFileBytes; ++i) {
        const std::uint8_t want = i < hangul.size() ? hangul[i] : kUntouched;
        ASSERT_EQ(tables[i], want) << "byte " << i << " of the Hangul tables";
    }
    EXPECT_EQ(static_cast<std::uint8_t>(mid[1][5][15]), hangul[5999]) << "the first 880 bytes of mid";
    EXPECT_EQ(static_cast<std::uint8_t>(mid[1][5][16]), kUntouched);
}

TEST_F(FontLoadingTest, BytesPastTheTablesAreNotReadAndASecondCallLoadsAgain) {
    const Bytes long_hangul = numbered_bytes(kHangulFileBytes + 500, 7);
    const Bytes long_latin = numbered_bytes(4096 + 100, 9);
    write("hangul.fnt", long_hangul);
    write("english.fnt", long_latin);
    read_font();
    EXPECT_EQ(hangul_tables(), Bytes(long_hangul.begin(), long_hangul.begin() + kHangulFileBytes));
    EXPECT_EQ(latin_table(), Bytes(long_latin.begin(), long_latin.begin() + 4096));

    // The second load covers all of the Hangul tables but only 100 bytes of the Latin one, which
    // separates fresh bytes from kept ones.
    const Bytes hangul = numbered_bytes(kHangulFileBytes, 13);
    const Bytes short_latin = numbered_bytes(100, 2);
    write("hangul.fnt", hangul);
    write("english.fnt", short_latin);
    read_font();
    EXPECT_EQ(hangul_tables(), hangul);
    const Bytes latin = latin_table();
    EXPECT_EQ(Bytes(latin.begin(), latin.begin() + 100), short_latin);
    EXPECT_EQ(Bytes(latin.begin() + 100, latin.end()), Bytes(long_latin.begin() + 100, long_latin.begin() + 4096))
        << "what the short file does not reach keeps the earlier load";
}

// The files exist but yield no byte, so the markers stay in all four tables.
TEST_F(FontLoadingTest, EmptyFilesChangeNothing) {
    write("hangul.fnt", {});
    write("english.fnt", {});
    read_font();
    EXPECT_EQ(hangul_tables(), Bytes(kHangulFileBytes, kUntouched));
    EXPECT_EQ(latin_table(), Bytes(4096, kUntouched));
}

}  // namespace
