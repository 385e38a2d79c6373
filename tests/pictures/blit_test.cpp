// The clipped blits: the cut at the page edges, one map-mask write a plane
// pass, the bytes each pass stores, sprites, and the doubling blits.
#include <gtest/gtest.h>

#include <random>

#include "graphics/graphics.h"
#include "tests/support/machine_fixture.h"
#include "vga/vga.h"

namespace vga400::test {
namespace {

// 0xEE is 238, above the 1 to 200 that numbered_block hands out, so an untouched pixel cannot pass
// for a drawn one.
constexpr std::uint8_t kBackground = 0xEE;

using BlitFunction = void (*)(std::int16_t, std::int16_t, const std::int8_t*, std::int16_t, std::int16_t,
                              std::uint16_t);

// An image block whose every pixel differs from its neighbours and from the
// background, none of them 0.
std::vector<std::int8_t> numbered_block(int width, int height) {
    // A step right adds 7 and a step down 31, modulo 200, so a blit that is off by one column or
    // row shows up. Values above 127 turn negative in the signed block, which is why the
    // comparisons cast back to unsigned.
    std::vector<std::int8_t> block(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            block[static_cast<std::size_t>(y) * width + x] = static_cast<std::int8_t>(1 + (x * 7 + y * 31) % 200);
    return block;
}

// One plane pass as the recording shows it: the map-mask value it wrote
// and the bytes it stored.
struct Pass {
    std::uint8_t map_mask;
    std::vector<Access> stores;
};

class Blit : public MachineTest {
protected:
    // The recording is emptied last, so that it holds only what the blit under test does. Some
    // tests call this again between blits to get clean pages back.
    void SetUp() override {
        MachineTest::SetUp();
        set320by400mode();
        clear_screen(kBackground, kPage0);
        clear_screen(kBackground, kPage1);
        forget_accesses();
    }

    // The passes of the recorded call; fails unless the call began with the
    // one selection of the map-mask register and wrote no other port.
    std::vector<Pass> passes() {
        // Each write to port 0x3C5 opens a new pass and the stores after it belong to that pass. A
        // store before the first mask, or any other kind of access, is reported as a failure.
        std::vector<Pass> result;
        const auto& all = accesses();
        if (all.empty()) return result;
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that gives back a vector.
        EXPECT_EQ(all[0], (Access{Access::Kind::out8, 0x3C4, 2})) << "the map mask is selected first";
        for (std::size_t i = 1; i < all.size(); ++i) {
            const Access& a = all[i];
            if (a.kind == Access::Kind::out8 && a.a == 0x3C5) {
                result.push_back({static_cast<std::uint8_t>(a.b), {}});
            } else if (a.kind == Access::Kind::st8 && !result.empty()) {
                result.back().stores.push_back(a);
            } else {
                ADD_FAILURE() << "unexpected access " << format_access(a);
            }
        }
        return result;
    }

    // Reads the register as the machine now holds it, which shows the state a blit leaves behind,
    // apart from the recording.
    std::uint8_t map_mask() { return vga().sequencer().regs().map_mask; }
};

// Part of the page that a call covers: page pixel (left + n, top + k)
// shows block pixel (block_x + n, block_y + k / rows_per_block_row).
struct Covered {
    int left, top, columns, rows, block_x, block_y;
};

// One call with its expected passes. The masks and the byte counts run in pass order, starting
// with the plane of the leftmost visible column, and the two lists have equal length.
struct WorkedExample {
    const char* name;
    BlitFunction blit;
    std::int16_t x, y, width, height;
    std::vector<std::uint8_t> map_masks;
    std::vector<int> getsu;
    Covered covered;
    int rows_per_block_row;
};

void PrintTo(const WorkedExample& e, std::ostream* out) { *out << e.name; }

// Column x lies on plane x % 4, with mask 1 << (x % 4). Five columns from column 3 are 3 to 7:
// plane 3 gets columns 3 and 7, planes 0, 1 and 2 one each, hence masks 8, 1, 2, 4 and bytes 2, 1,
// 1, 1. At x = -10 a width of 100 leaves 90 columns, 22 groups of four and 2 more, so the first
// two planes get 23 bytes. A doubled block at y = -3 loses 3 whole block rows, and the 5 left fill
// 10 page rows.
const WorkedExample kWorkedExamples[] = {
    {"DoublingFullPictureFillsAll400Rows",
     put_image_clip2,
     0,
     0,
     320,
     200,
     {1, 2, 4, 8},
     {80, 80, 80, 80},
     {0, 0, 320, 400, 0, 0},
     2},
    {"FullPictureFillsTheTopHalf",
     put_image_clip,
     0,
     0,
     320,
     200,
     {1, 2, 4, 8},
     {80, 80, 80, 80},
     {0, 0, 320, 200, 0, 0},
     1},
    {"CutAtTheLeftEdge", put_image_clip, -10, 0, 100, 3, {1, 2, 4, 8}, {23, 23, 22, 22}, {0, 0, 90, 3, 10, 0}, 1},
    {"CutAtTheRightAndBottomCorner", put_image_clip, 318, 398, 10, 5, {4, 8}, {1, 1}, {318, 398, 2, 2, 0, 0}, 1},
    {"FiveColumnsFromColumn3", put_image_clip, 3, 0, 5, 1, {8, 1, 2, 4}, {2, 1, 1, 1}, {3, 0, 5, 1, 0, 0}, 1},
    {"CutAtTheTopEdge", put_image_clip, 0, -3, 10, 5, {1, 2, 4, 8}, {3, 3, 2, 2}, {0, 0, 10, 2, 0, 3}, 1},
    {"DoublingCutAtTheTopStartsWithTheCutRow",
     put_image_clip2,
     5,
     -3,
     6,
     8,
     {2, 4, 8, 1},
     {2, 2, 1, 1},
     {5, 0, 6, 10, 0, 3},
     2},
    {"OneColumnEndsAtTheSecondPass", put_image_clip, 101, 7, 1, 4, {2}, {1}, {101, 7, 1, 4, 0, 0}, 1},
    {"WiderThanThePageStepsItsOwnWidth",
     put_image_clip,
     0,
     10,
     330,
     3,
     {1, 2, 4, 8},
     {80, 80, 80, 80},
     {0, 10, 320, 3, 0, 0},
     1},
};

// Blit is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BlitWorkedExample : public Blit, public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(BlitWorkedExample, CutsPassesAndPixels) {
    const WorkedExample& e = GetParam();
    auto block = numbered_block(e.width, e.height);
    e.blit(e.x, e.y, block.data(), e.width, e.height, kPage0);

    std::vector<Pass> recorded = passes();
    std::vector<std::uint8_t> masks;
    std::vector<int> getsu;
    for (const Pass& pass : recorded) {
        masks.push_back(pass.map_mask);
        // The division below gives bytes a row only if the stores spread evenly: 69 stores over 3
        // rows are 23 a row.
        EXPECT_EQ(pass.stores.size() % e.covered.rows, 0u);
        getsu.push_back(static_cast<int>(pass.stores.size() / e.covered.rows));
    }
    EXPECT_EQ(masks, e.map_masks) << "map mask per pass";
    EXPECT_EQ(getsu, e.getsu) << "bytes a row per pass";
    EXPECT_EQ(map_mask(), e.map_masks.back()) << "the map mask is left at the last pass's plane";
    EXPECT_EQ(vga().sequencer().index(), 2);

    const Covered& c = e.covered;
    // Counts every wrong pixel but describes only the first five, so one misplaced blit does not
    // flood the log.
    int wrong = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 320; ++x) {
            bool inside = x >= c.left && x < c.left + c.columns && y >= c.top && y < c.top + c.rows;
            std::uint8_t want = kBackground;
            if (inside) {
                int bx = c.block_x + x - c.left;
                // The integer division shows each block row on two page rows when doubling. With
                // block_y 3, page rows 8 and 9 both give block row 7, the last of the 8.
                int by = c.block_y + (y - c.top) / e.rows_per_block_row;
                want = static_cast<std::uint8_t>(block[static_cast<std::size_t>(by) * e.width + bx]);
            }
            if (planar_pixel(x, y) != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{planar_pixel(x, y)} << ", want "
                              << int{want};
        }
    EXPECT_EQ(wrong, 0);
    // Takes every 97th pixel in the first 100 rows of page 1, where stores running off the end of
    // page 0 would land. 97 leaves 1 when divided by 4, so the samples go round all four planes.
    for (std::uint32_t offset = 0; offset < 32000; offset += 97)
        ASSERT_EQ(planar_pixel(static_cast<int>(offset % 320), static_cast<int>(offset / 320), kPage1), kBackground)
            << "page 1 untouched";
}

INSTANTIATE_TEST_SUITE_P(Examples, BlitWorkedExample, ::testing::ValuesIn(kWorkedExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls with nothing on the page: no port and no byte written.
struct InvisibleCase {
    std::int16_t x, y, width, height;
};

TEST_F(Blit, NothingVisibleWritesNoPortAndNoByte) {
    // Holds positions that just miss each edge, zero and negative sizes, and sums too big for 16
    // bits. 30000 + 30000 would wrap to -5536 and look like a right edge left of the page.
    const InvisibleCase cases[] = {
        {320, 0, 10, 10},      {-10, 0, 10, 10},     {0, 400, 10, 10},     {0, -10, 10, 10},   {0, 0, 0, 10},
        {0, 0, 10, 0},         {0, 0, -5, 10},       {0, 0, 10, -5},       {32767, 0, 10, 10}, {-32768, 0, 32767, 1},
        {0, -32768, 1, 32767}, {30000, 0, 30000, 1}, {0, 30000, 1, 30000}, {-1, 0, 1, 1},      {319, 399, -32768, 1},
    };
    // All pixels are 1, so a sprite blit cannot stay silent merely because its block is
    // transparent.
    std::vector<std::int8_t> block(40000, 1);
    for (BlitFunction blit : {put_image_clip, put_sprite_clip, put_image_clip2, put_sprite_clip2})
        for (const InvisibleCase& c : cases) {
            // Each call is judged by itself; without this, one stray access would fail all the
            // calls after it.
            forget_accesses();
            blit(c.x, c.y, block.data(), c.width, c.height, kPage0);
            EXPECT_TRUE(accesses().empty())
                << "at (" << c.x << ", " << c.y << ") size " << c.width << " x " << c.height;
        }
}

// Sizes and positions whose 16-bit sums would wrap: only the part on the
// page is drawn, from the right block pixels.
struct ExtremeCase {
    std::int16_t x, y, width, height;
    Covered covered;
};

TEST_F(Blit, ExtremePositionsAndSizesDrawOnlyThePartOnThePage) {
    // In the first case 200 + 32767 passes the 16-bit limit, yet 120 columns are visible. The
    // second starts 30000 pixels into its row and shows the last 100. In the last one the first
    // visible pixel is number 300 * 240 + 5 = 72005 of the block, which a 16-bit offset cannot
    // reach.
    const ExtremeCase cases[] = {
        {200, 5, 32767, 1, {200, 5, 120, 1, 0, 0}},
        {-30000, 9, 30100, 1, {0, 9, 100, 1, 30000, 0}},
        {-32768, 3, 32767, 1, {0, 0, 0, 0, 0, 0}},
        {7, 100, 1, 32767, {7, 100, 1, 300, 0, 0}},
        {11, -32000, 1, 32010, {11, 0, 1, 10, 0, 32000}},
        {-5, -300, 240, 320, {0, 0, 235, 20, 5, 300}},  // first visible pixel past 64 KB into the block
    };
    for (const ExtremeCase& c : cases) {
        SCOPED_TRACE("at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") size " + std::to_string(c.width) +
                     " x " + std::to_string(c.height));
        // Clears both pages and the recording, so pixels of the case before cannot satisfy this
        // one.
        SetUp();
        auto block = numbered_block(c.width, c.height);
        put_image_clip(c.x, c.y, block.data(), c.width, c.height, kPage0);
        const Covered& v = c.covered;
        std::size_t stores = 0;
        for (const Access& a : accesses()) {
            if (a.kind != Access::Kind::st8) continue;
            ++stores;
            ASSERT_EQ(a.a, kPage0);
            // A page is 400 rows of 80 bytes on each plane, so offsets end at 31999.
            ASSERT_LT(a.b, 32000u) << "a store below row 399";
        }
        // Each visible pixel is stored once and nothing else is, so the count is columns times
        // rows, and 0 for the case that misses the page.
        EXPECT_EQ(stores, static_cast<std::size_t>(v.columns) * v.rows);
        for (int k = 0; k < v.rows; ++k)
            for (int n = 0; n < v.columns; ++n)
                ASSERT_EQ(
                    planar_pixel(v.left + n, v.top + k),
                    static_cast<std::uint8_t>(block[static_cast<std::size_t>(v.block_y + k) * c.width + v.block_x + n]))
                    << "page pixel (" << v.left + n << ", " << v.top + k << ")";
    }
}

// A page as 400 rows of 320 pixels.
using PagePixels = std::vector<std::uint8_t>;

// What a blit call leaves on a page, worked out from its arguments: the
// block's visible rows, each on one page row or, doubled, on two (never
// past row 399); a sprite keeps the page where the block holds 0.
void draw_expected(PagePixels& page, std::int16_t x, std::int16_t y, const std::vector<std::int8_t>& block,
                   std::int16_t width, std::int16_t height, int rows_per_block_row, bool sprite) {
    // With y = -3 the block rows 0 to 2 are skipped, and row 3 is the first one drawn.
    const int first_row = std::max(0, -static_cast<int>(y));
    // The cut counts one page row a block row even when doubling. For y = 300 and height 200 it
    // keeps 100 rows, though only 50 of them fit once doubled; the check on page_row drops the
    // others.
    const int last_row = std::min<int>(height, 400 - y);  // block rows kept by the cut, one page row each
    for (int k = first_row; k < last_row; ++k)
        for (int copy = 0; copy < rows_per_block_row; ++copy) {
            // The first kept block row lands at y, or at row 0 when the top is cut. Doubled from y
            // = -3, block row 3 fills page rows 0 and 1, and row 4 fills 2 and 3.
            const int page_row = y + first_row + (k - first_row) * rows_per_block_row + copy;
            if (page_row >= 400) continue;
            for (int n = std::max(0, -static_cast<int>(x)); n < width && x + n < 320; ++n) {
                const auto value = static_cast<std::uint8_t>(block[static_cast<std::size_t>(k) * width + n]);
                if (value != 0 || !sprite) page[page_row * 320 + x + n] = value;
            }
        }
}

// Random positions and sizes around the page: every store lies inside the
// page drawn into, every pixel of that page is what the call's arguments
// give, and the block is read only inside its bounds (AddressSanitizer
// watches the vector).
TEST_F(Blit, RandomPlacementsDrawExactlyTheirVisiblePart) {
    std::mt19937 random(1234);
    // Sizes may be zero or negative, and positions may lie well outside the page on either side.
    std::uniform_int_distribution<int> position(-700, 700), size(-20, 700);
    struct Kind {
        BlitFunction blit;
        int rows_per_block_row;
        bool sprite;
    };
    const Kind kinds[] = {{put_image_clip, 1, false},
                          {put_sprite_clip, 1, true},
                          {put_image_clip2, 2, false},
                          {put_sprite_clip2, 2, true}};
    // The expected pages are never cleared, so each call draws over the results of earlier ones.
    // This shows whether a sprite keeps older pixels, and a stray store on the other page is found
    // when that page is next compared.
    PagePixels expected[2] = {PagePixels(320 * 400, kBackground), PagePixels(320 * 400, kBackground)};
    for (int i = 0; i < 400; ++i) {
        std::int16_t x = static_cast<std::int16_t>(position(random)), y = static_cast<std::int16_t>(position(random));
        std::int16_t w = static_cast<std::int16_t>(size(random)), h = static_cast<std::int16_t>(size(random));
        // Negative sizes become 0 first, since their cast to an unsigned type would ask for a huge
        // vector.
        std::vector<std::int8_t> block(static_cast<std::size_t>(std::max<int>(w, 0)) * std::max<int>(h, 0));
        // Every seventh pixel is 0, which the sprites must skip and the plain images must store.
        for (std::size_t p = 0; p < block.size(); ++p) block[p] = static_cast<std::int8_t>(p % 7);
        const Kind& kind = kinds[i % 4];
        // Four calls go to page 0 and the next four to page 1, so each of the four blits meets
        // both pages.
        const int page = i % 8 < 4 ? 0 : 1;
        const std::uint16_t vseg = page == 0 ? kPage0 : kPage1;
        forget_accesses();
        kind.blit(x, y, block.data(), w, h, vseg);
        for (const Access& a : accesses()) {
            if (a.kind == Access::Kind::st8) {
                ASSERT_LT(a.b, 32000u) << "call " << i;
            }
        }
        // Only calls with a positive size change the expected page; after the others it must look
        // as it did before.
        if (h > 0 && w > 0) draw_expected(expected[page], x, y, block, w, h, kind.rows_per_block_row, kind.sprite);
        for (int row = 0; row < 400; ++row)
            for (int column = 0; column < 320; ++column)
                ASSERT_EQ(planar_pixel(column, row, vseg), expected[page][row * 320 + column])
                    << "call " << i << " at (" << x << ", " << y << ") size " << w << " x " << h << ", pixel ("
                    << column << ", " << row << ")";
    }
}

TEST_F(Blit, SpriteLeavesColour0Transparent) {
    constexpr int kWidth = 9, kHeight = 6;
    std::vector<std::int8_t> block(kWidth * kHeight);
    // Every third pixel is transparent. The others run from -127 to -75, stored as 129 to 181, so
    // pixels with the top bit set must arrive unchanged and none equals the background.
    for (int p = 0; p < kWidth * kHeight; ++p) block[p] = static_cast<std::int8_t>(p % 3 == 0 ? 0 : p - 128);
    for (auto [blit, rows_per_block_row] :
         {std::pair<BlitFunction, int>{put_sprite_clip, 1}, std::pair<BlitFunction, int>{put_sprite_clip2, 2}}) {
        // The second blit goes to the same place, so without new pages its transparent pixels
        // would be compared with what the first one drew.
        SetUp();
        blit(61, 17, block.data(), kWidth, kHeight, kPage1);
        for (int y = 0; y < kHeight * rows_per_block_row; ++y)
            for (int x = 0; x < kWidth; ++x) {
                std::int8_t pixel = block[(y / rows_per_block_row) * kWidth + x];
                std::uint8_t want = pixel == 0 ? kBackground : static_cast<std::uint8_t>(pixel);
                ASSERT_EQ(planar_pixel(61 + x, 17 + y, kPage1), want) << "pixel (" << x << ", " << y << ")";
            }
        // The neighbours just left, right and below must be untouched; the last is below the
        // doubled height when rows are doubled.
        EXPECT_EQ(planar_pixel(60, 17, kPage1), kBackground);
        EXPECT_EQ(planar_pixel(61 + kWidth, 17, kPage1), kBackground);
        EXPECT_EQ(planar_pixel(61, 17 + kHeight * rows_per_block_row, kPage1), kBackground);
    }
}

TEST_F(Blit, SpriteOfOnlyColour0StoresNothingButWritesEachPassesMapMask) {
    std::vector<std::int8_t> block(10 * 4, 0);
    put_sprite_clip(2, 3, block.data(), 10, 4, kPage0);
    std::vector<Pass> recorded = passes();
    // The four masks must appear although no pixel is stored, so the mask write may not depend on
    // finding a visible pixel.
    ASSERT_EQ(recorded.size(), 4u);
    std::vector<std::uint8_t> masks;
    for (const Pass& pass : recorded) {
        masks.push_back(pass.map_mask);
        EXPECT_TRUE(pass.stores.empty());
    }
    // Column 2 is on plane 2, so the passes start with mask 4 and wrap from 8 to 1.
    EXPECT_EQ(masks, (std::vector<std::uint8_t>{4, 8, 1, 2}));
}

TEST_F(Blit, DoublingBlitsNeverWriteBelowRow399) {
    auto block = numbered_block(320, 200);
    for (BlitFunction blit : {put_image_clip2, put_sprite_clip2}) {
        SetUp();
        // Row 399 shows block row 49, and block row 50 would already start at page row 400.
        blit(0, 300, block.data(), 320, 100, kPage0);  // the row cut keeps all 100 rows; 200 doubled rows
        for (const Access& a : accesses()) {
            if (a.kind == Access::Kind::st8) {
                ASSERT_LT(a.b, 32000u);
            }
        }
        // Checking every third column is enough to meet all four planes, since 3 and 4 share no
        // factor.
        for (int y = 300; y < 400; ++y)
            for (int x = 0; x < 320; x += 3)
                ASSERT_EQ(planar_pixel(x, y), static_cast<std::uint8_t>(block[((y - 300) / 2) * 320 + x]))
                    << "pixel (" << x << ", " << y << ")";
        EXPECT_EQ(planar_pixel(0, 299), kBackground);
        EXPECT_EQ(planar_pixel(0, 0, kPage1), kBackground) << "page 1 follows row 399 of page 0";
    }
}

// A top row that leaves an odd number of page rows below it: the last
// page row, 399, is still drawn, by the doubling blits from the upper row
// of a pair, and nothing lands on page 1.
TEST_F(Blit, AnOddNumberOfRowsBelowTheTopStillDrawsRow399) {
    struct Case {
        BlitFunction blit;
        int rows_per_block_row;
        std::int16_t y, height;
    };
    // From row 301 there are 99 rows left. Doubled, that is 49 pairs and one upper row, so row 399
    // shows block row 49, while the plain blits show block row 98 there. At y = 399 a single row
    // is left, and its lower copy must be dropped.
    const Case cases[] = {
        {put_image_clip, 1, 301, 100},   {put_sprite_clip, 1, 301, 100}, {put_image_clip2, 2, 301, 100},
        {put_sprite_clip2, 2, 301, 100}, {put_image_clip, 1, 399, 1},    {put_sprite_clip, 1, 399, 1},
        {put_image_clip2, 2, 399, 1},    {put_sprite_clip2, 2, 399, 1},
    };
    constexpr std::int16_t kX = 50, kWidth = 23;
    for (const Case& c : cases) {
        SCOPED_TRACE("y " + std::to_string(c.y) + ", " + std::to_string(c.rows_per_block_row) + " rows a block row");
        SetUp();
        auto block = numbered_block(kWidth, c.height);
        c.blit(kX, c.y, block.data(), kWidth, c.height, kPage0);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 320; ++x) {
                std::uint8_t want = kBackground;
                if (y >= c.y && x >= kX && x < kX + kWidth) {
                    std::size_t block_row = static_cast<std::size_t>((y - c.y) / c.rows_per_block_row);
                    want = static_cast<std::uint8_t>(block[block_row * kWidth + (x - kX)]);
                }
                ASSERT_EQ(planar_pixel(x, y), want) << "pixel (" << x << ", " << y << ")";
            }
        // Row 400 of page 0 would be row 0 of page 1, so every column of that row is checked.
        for (int x = 0; x < 320; ++x) ASSERT_EQ(planar_pixel(x, 0, kPage1), kBackground) << "page 1, column " << x;
    }
}

}  // namespace
}  // namespace vga400::test
