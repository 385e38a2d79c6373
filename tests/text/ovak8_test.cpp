// ovak8 run headless: the screen at its key wait, composed here from the
// font files, and the two missing-font paths.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"
#include "tests/support/trace_file.h"

namespace vga400 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path kDataDir = VGA400_DATA_DIR;

// A glyph as pixels: 16 rows of `width` columns; `bytes` is its bitmap.
struct Pixels {
    int width = 16;
    std::array<std::array<bool, 16>, 16> set{};

    bool at(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < 16 && set[y][x]; }
};

Pixels from_bitmap(const std::uint8_t* bytes, int width) {
    Pixels p{width, {}};
    const int row_bytes = width / 8;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < width; ++x) p.set[y][x] = bytes[y * row_bytes + x / 8] & (0x80 >> (x % 8));
    return p;
}

// The styles as the user sees them. Left and right neighbours count only
// within the same eight columns of a row.
Pixels styled(const Pixels& g, int style) {
    Pixels out{g.width, {}};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < g.width; ++x) {
            const bool own = g.at(x, y);
            const bool left = x % 8 != 0 && g.at(x - 1, y);
            const bool right = x % 8 != 7 && g.at(x + 1, y);
            const bool up = g.at(x, y - 1), down = g.at(x, y + 1);
            switch (style) {
                case 1: out.set[y][x] = !own; break;
                case 2: out.set[y][x] = !own && (left || right || up || down); break;
                case 3: out.set[y][x] = !own && (left || up); break;
                default: out.set[y][x] = own; break;
            }
        }
    }
    return out;
}

// The jamo glyphs of a syllable: set and glyph index of the initial, the
// vowel and the final (index 0: none), as the selection tables give them.
struct Jamo {
    int set, index;
};
struct Character {
    int x;
    int latin;  // code of a Latin character, or -1 for a syllable
    Jamo initial{}, vowel{}, final_{};
};

// "퀑샤이는 바보, good !" at the columns the text takes.
const Character kLine[] = {
    {50, -1, {7, 16}, {2, 15}, {1, 21}},  // 퀑: ㅋ ㅝ ㅇ
    {66, -1, {0, 10}, {1, 3}, {0, 0}},    // 샤: ㅅ ㅑ
    {82, -1, {0, 12}, {1, 21}, {0, 0}},   // 이: ㅇ ㅣ
    {98, -1, {6, 3}, {3, 19}, {3, 4}},    // 는: ㄴ ㅡ ㄴ
    {114, ' '},
    {122, -1, {0, 8}, {1, 1}, {0, 0}},  // 바: ㅂ ㅏ
    {138, -1, {1, 8}, {1, 9}, {0, 0}},  // 보: ㅂ ㅗ
    {154, ','},
    {162, ' '},
    {170, 'g'},
    {178, 'o'},
    {186, 'o'},
    {194, 'd'},
    {202, ' '},
    {210, '!'},
};

// Offsets of a glyph in the font files.
std::size_t initial_at(Jamo j) { return 640u * j.set + 32u * j.index; }
std::size_t vowel_at(Jamo j) { return 5120u + 704u * j.set + 32u * j.index; }
std::size_t final_at(Jamo j) { return 7936u + 896u * j.set + 32u * j.index; }

Pixels character_glyph(const Character& c, const Bytes& hangul, const Bytes& latin) {
    if (c.latin >= 0) return from_bitmap(&latin[16u * c.latin], 8);
    std::uint8_t bitmap[32] = {};
    const auto add = [&](std::size_t at) {
        for (int i = 0; i < 32; ++i) bitmap[i] |= hangul[at + i];
    };
    add(initial_at(c.initial));
    add(vowel_at(c.vowel));
    if (c.final_.index) add(final_at(c.final_));
    return from_bitmap(bitmap, 16);
}

TEST(Ovak8, ShowsTheLineInFourStylesAtItsKeyWait) {
    const Bytes hangul = test::read_file_bytes(kDataDir / "hangul.fnt");
    const Bytes latin = test::read_file_bytes(kDataDir / "english.fnt");
    ASSERT_EQ(hangul.size(), 11520u);
    ASSERT_EQ(latin.size(), 4096u);

    const test::ProgramRun run = test::run_program("ovak8", "x", kDataDir.string());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(run.snapshots.size(), 1u) << run.err;
    const auto screen = test::read_png(run.snapshots[0]);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->width, 320);
    ASSERT_EQ(screen->height, 400);

    std::vector<std::uint8_t> want(320 * 400, 0);
    struct Line {
        int y, style, colour;
    };
    for (const Line line : {Line{0, 0, 120}, Line{20, 1, 121}, Line{40, 2, 122}, Line{60, 3, 123}}) {
        for (const Character& c : kLine) {
            const Pixels glyph = styled(character_glyph(c, hangul, latin), line.style);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < glyph.width; ++x)
                    if (glyph.at(x, y)) want[(line.y + y) * 320 + c.x + x] = static_cast<std::uint8_t>(line.colour);
        }
    }
    int wrong = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 320; ++x)
            if (screen->at(x, y) != want[y * 320 + x] && ++wrong <= 10)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(screen->at(x, y)) << ", want "
                              << int(want[y * 320 + x]);
    EXPECT_EQ(wrong, 0);

    // The inverse line is a solid band 168 pixels wide wherever the glyphs are clear.
    int band = 0;
    for (int y = 20; y < 36; ++y)
        for (int x = 50; x < 218; ++x) band += screen->at(x, y) == 121;
    EXPECT_GT(band, 168 * 16 / 2);

    // The colours of the palette that the mode set leaves.
    const std::array<std::array<std::uint8_t, 3>, 4> colours{{{0, 28, 0}, {0, 28, 7}, {0, 28, 14}, {0, 28, 21}}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(screen->palette[(120 + i) * 3 + k], colours[i][k]) << "colour " << 120 + i;
}

// Watches a folder for files being opened in it.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
    }
    ~OpenWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ready() const { return fd_ >= 0; }

    std::vector<std::string> opened() {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len) names.emplace_back(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int fd_;
};

std::string folder_with(const std::string& tag, const std::vector<std::string>& fonts) {
    const std::string folder = test::make_temp_dir(tag);
    for (const std::string& name : fonts) fs::copy_file(kDataDir / name, fs::path(folder) / name);
    return folder;
}

TEST(Ovak8, WithoutHangulFontEndsWithTheMessageBeforeOpeningTheLatinFont) {
    const std::string folder = folder_with("only-english", {"english.fnt"});
    OpenWatch watch(folder);
    ASSERT_TRUE(watch.ready());
    const std::string trace = folder + "/../only-english.trace";
    const test::ProgramRun run = test::run_program("ovak8", "x", folder, {{"VGA400_TRACE", trace}});
    EXPECT_EQ(run.out, "Font file not found\n");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(run.snapshots.empty()) << "no key wait is reached";
    for (const std::string& name : watch.opened()) EXPECT_NE(name, "english.fnt");

    std::vector<std::string> modes;
    for (const std::string& line : test::read_trace_lines(trace))
        if (line.rfind("mode ", 0) == 0) modes.push_back(line);
    EXPECT_EQ(modes, std::vector<std::string>{"mode 13"}) << "the graphics mode is not left";
}

TEST(Ovak8, WithoutLatinFontEndsWithTheMessage) {
    const std::string folder = folder_with("only-hangul", {"hangul.fnt"});
    const test::ProgramRun run = test::run_program("ovak8", "x", folder);
    EXPECT_EQ(run.out, "Font file not found\n");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(run.snapshots.empty()) << "no key wait is reached";
}

}  // namespace
}  // namespace vga400
