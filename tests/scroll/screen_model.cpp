/*
 * Builds the memory contents and screens that a scroll should produce, and brings real ones into
 * the same form. Adapter planes and frame pixels both become packed cells, so a screen computed
 * from a Window compares directly with one scanned out. The difference functions turn a mismatch
 * into short text for a test message.
 */
#include "tests/scroll/screen_model.h"

#include <sstream>

namespace vga400::test {

// The 1536 cells from offset 64000 up stay 0.
Window window_of(const Page& page0, const Page& page1) {
    Window w;
    for (int k = 0; k < kPageCells; ++k) {
        w.cells[k] = page0.cells[k];
        w.cells[kPageCells + k] = page1.cells[k];
    }
    return w;
}

Window window_of(const VgaAdapter& vga) {
    Window w;
    for (int k = 0; k < kWindowCells; ++k) w.cells[k] = vga.planes()[k];
    return w;
}

Page page_in(const Window& window, int page) {
    Page p;
    for (int k = 0; k < kPageCells; ++k) p.cells[k] = window.at(page * kPageCells + k);
    return p;
}

// Window::at reduces offsets to 16 bits: a start of 64000 shows the spare cells for 19 rows and 16
// columns, then continues at offset 0.
Screen shown_at(const Window& window, std::uint16_t start) {
    Screen s;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) s.at(r, c) = window.at(start + kColumns * r + c);
    return s;
}

Screen screen_of(const Frame& frame) {
    Screen s;
    // A frame of another size must not be read by these coordinates, so it becomes a screen with
    // every pixel FFh, which differs from any expected screen with another pixel value.
    if (frame.width != 320 || frame.height != kRows) return Screen{std::vector<Cell>(kPageCells, 0xFFFFFFFF)};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            Cell cell = 0;
            // Pixel 4c + k lands in byte k: pixels 1, 2, 3, 4 pack to 0x04030201.
            for (int k = 0; k < 4; ++k) cell |= Cell{frame.at(4 * c + k, r)} << (8 * k);
            s.at(r, c) = cell;
        }
    return s;
}

namespace {

// Appends cells [from, to] of a page row to a screen row being filled.
void append(Screen& s, int row, int& column, const Page& page, int page_row, int from, int to) {
    for (int c = from; c <= to; ++c) s.at(row, column++) = page.at(page_row, c);
}

}  // namespace

// Each row takes 78 - i cells of p and i + 2 of q, 80 in all; i = 10 gives 68 and 12.
Screen scroll_left_screen(const Page& p, const Page& q, int i) {
    Screen s;
    for (int r = 0; r < kRows; ++r) {
        int column = 0;
        append(s, r, column, p, r, i, 77);
        append(s, r, column, q, r, 0, i + 1);
    }
    return s;
}

// Rows 0 to 398 take 82 - i cells of q and i - 2 of p, one page row further down. The last row
// differs: it runs from the end of page 0 into row 0 of q, with 80 - i and i cells.
Screen scroll_right_screen(const Page& p, const Page& q, int i) {
    Screen s;
    for (int r = 0; r < kRows - 1; ++r) {
        int column = 0;
        append(s, r, column, q, r + 1, i - 2, 79);
        append(s, r, column, p, r + 1, 2, i - 1);
    }
    int column = 0;
    append(s, kRows - 1, column, p, kRows - 1, i, 79);
    append(s, kRows - 1, column, q, 0, 0, i - 1);
    return s;
}

Window after_scroll_left(const Window& before) {
    Window w = before;
    // The source runs over offsets 32000 to 63999, and the last 78 cells written overlay the start
    // of page 1 itself.
    for (int x = 78; x <= 32077; ++x) w.at(x) = before.at(kPageCells + x - 78);
    return w;
}

Window after_scroll_right(const Window& before) {
    Window w = before;
    // Negative x wraps in Window::at, so the first 78 cells of page 1 land at offsets 65458 to
    // 65535.
    for (int x = -78; x <= 31921; ++x) w.at(x) = before.at(kPageCells + x + 78);
    return w;
}

Page page_of_pixels(const std::vector<std::uint8_t>& pixels) {
    Page p;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            Cell cell = 0;
            for (int k = 0; k < 4; ++k) cell |= Cell{pixels[static_cast<std::size_t>(r) * 320 + 4 * c + k]} << (8 * k);
            p.at(r, c) = cell;
        }
    return p;
}

Page doubled_picture(const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> page(320 * kRows);
    for (int r = 0; r < kRows; ++r)
        for (int x = 0; x < 320; ++x) page[static_cast<std::size_t>(r) * 320 + x] = pixels[(r / 2) * 320 + x];
    return page_of_pixels(page);
}

namespace {

std::string difference(const std::vector<Cell>& got, const std::vector<Cell>& want, bool as_rows) {
    std::ostringstream out;
    int wrong = 0;
    for (std::size_t k = 0; k < want.size(); ++k) {
        if (got[k] == want[k]) continue;
        // Later differences are still counted but not printed, which keeps the message short.
        if (++wrong > 4) continue;
        if (as_rows)
            out << " row " << k / kColumns << " byte column " << k % kColumns;
        else
            out << " offset " << k;
        out << ": 0x" << std::hex << got[k] << " instead of 0x" << want[k] << std::dec << ";";
    }
    if (wrong == 0) return "";
    return std::to_string(wrong) + " cells differ:" + out.str();
}

}  // namespace

std::string screen_difference(const Screen& got, const Screen& want) { return difference(got.cells, want.cells, true); }

std::string window_difference(const Window& got, const Window& want) {
    return difference(got.cells, want.cells, false);
}

}  // namespace vga400::test
