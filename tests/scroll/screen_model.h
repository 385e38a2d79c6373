#pragma once
// Video memory and the screen in units of plane addresses: a cell holds the
// four plane bytes of one address, byte k being plane k, so that the cell at
// byte column c of a row is the four pixels 4c to 4c + 3. The expected
// screens of the scrolls are built from these, as the display start address
// and the scroll steps are described, independently of the library.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/adapter/vga_adapter.h"
#include "platform/frame.h"

namespace vga400::test {

using Cell = std::uint32_t;

inline constexpr int kRows = 400;
inline constexpr int kColumns = 80;         // byte columns a row
inline constexpr int kPageCells = 32000;    // 400 rows of 80
inline constexpr int kWindowCells = 65536;  // the plane window at A000h

// A page or a screen: 400 rows of 80 cells, row by row.
struct Page {
    std::vector<Cell> cells = std::vector<Cell>(kPageCells, 0);
    Cell at(int row, int column) const { return cells[static_cast<std::size_t>(row) * kColumns + column]; }
    Cell& at(int row, int column) { return cells[static_cast<std::size_t>(row) * kColumns + column]; }
    bool operator==(const Page&) const = default;
};
using Screen = Page;

// The whole window: page 0 at 0, page 1 at 32000, spare cells from 64000.
struct Window {
    std::vector<Cell> cells = std::vector<Cell>(kWindowCells, 0);
    Cell at(int offset) const { return cells[static_cast<std::uint16_t>(offset)]; }
    Cell& at(int offset) { return cells[static_cast<std::uint16_t>(offset)]; }
    bool operator==(const Window&) const = default;
};

Window window_of(const Page& page0, const Page& page1);
Window window_of(const VgaAdapter& vga);
Page page_in(const Window& window, int page);

// What the display shows at a start address with panning 0: display row r,
// byte column c is window offset start + 80r + c, modulo 64 KB.
Screen shown_at(const Window& window, std::uint16_t start);
Screen screen_of(const Frame& frame);

// The screen after the step of scroll_left at start address i (0, 2, ..., 78)
// and of scroll_right at start address i (80, 78, ..., 2), with p the page 0
// and q the page 1 that the scroll started from.
Screen scroll_left_screen(const Page& p, const Page& q, int i);
Screen scroll_right_screen(const Page& p, const Page& q, int i);

// Memory after a whole scroll_left / scroll_right: page 1 shifted by 78
// bytes into offsets 78 to 32077 / back by 78 into offsets -78 to 31921.
Window after_scroll_left(const Window& before);
Window after_scroll_right(const Window& before);

// A page from its 320 x 400 pixels, and a 320 x 200 picture drawn with
// every row on two page rows.
Page page_of_pixels(const std::vector<std::uint8_t>& pixels);
Page doubled_picture(const std::vector<std::uint8_t>& pixels);

// Empty when equal, else how many cells differ and where the first do.
std::string screen_difference(const Screen& got, const Screen& want);
std::string window_difference(const Window& got, const Window& want);

}  // namespace vga400::test
