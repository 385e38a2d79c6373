// Clipped blits of an image block onto a planar page, one plane pass per
// map-mask value: a pass stores every fourth column of the visible part.
#include <algorithm>
#include <cstddef>

#include "graphics/graphics.h"
#include "vga/vga_ports.h"

namespace {

constexpr std::int32_t kPageWidth = 320;
constexpr std::int32_t kPageRows = 400;
constexpr std::int32_t kRowBytes = 80;

struct BlitStyle {
    std::int32_t page_rows_per_block_row;  // 1, or 2 for the doubling blits
    bool zero_is_transparent;              // the sprite blits
};

// The part of an image at (x, y) that lies on the page. The arguments are
// 16-bit, the sums 32-bit, so no position or size can wrap them.
struct VisiblePart {
    std::int32_t startx;      // page column of the first visible column
    std::int32_t top;         // page row of the first visible row
    std::int32_t xsize;       // visible columns
    std::int32_t ysize;       // visible block rows
    std::size_t first_pixel;  // block position of the first visible pixel
};

bool cut_to_page(std::int16_t x, std::int16_t y, std::int16_t _xsize, std::int16_t _ysize, VisiblePart& part) {
    std::int32_t l = x < 0 ? -x : 0;
    std::int32_t r = x + _xsize > kPageWidth ? x + _xsize - kPageWidth : 0;
    std::int32_t t = y < 0 ? -y : 0;
    std::int32_t b = y + _ysize > kPageRows ? y + _ysize - kPageRows : 0;
    part.xsize = _xsize - l - r;
    if (part.xsize <= 0) return false;
    part.ysize = _ysize - t - b;
    if (part.ysize <= 0) return false;
    part.startx = x + l;
    part.top = y + t;
    part.first_pixel = static_cast<std::size_t>(t) * static_cast<std::size_t>(_xsize) + static_cast<std::size_t>(l);
    return true;
}

// One pass: `getsu` bytes on each page row, from block bytes 4 apart. The
// doubling blits draw each block row on two page rows, never below row 399.
void store_pass(const std::int8_t* first, std::int16_t _xsize, std::int32_t ysize, std::int32_t top,
                std::uint16_t first_offset, std::int32_t getsu, std::uint16_t vseg, BlitStyle style) {
    std::int32_t page_rows = std::min(ysize * style.page_rows_per_block_row, kPageRows - top);
    for (std::int32_t row = 0; row < page_rows; ++row) {
        const std::int8_t* source = first + static_cast<std::ptrdiff_t>(row / style.page_rows_per_block_row) * _xsize;
        std::uint16_t offset = static_cast<std::uint16_t>(first_offset + row * kRowBytes);
        for (std::int32_t n = 0; n < getsu; ++n) {
            std::uint8_t value = static_cast<std::uint8_t>(source[n * 4]);
            if (value != 0 || !style.zero_is_transparent)
                mem_store8(vseg, static_cast<std::uint16_t>(offset + n), value);
        }
    }
}

void blit(std::int16_t x, std::int16_t y, const std::int8_t* dat, std::int16_t _xsize, std::int16_t _ysize,
          std::uint16_t vseg, BlitStyle style) {
    VisiblePart part;
    if (!cut_to_page(x, y, _xsize, _ysize, part)) return;

    std::uint16_t first_offset = static_cast<std::uint16_t>(part.top * kRowBytes + part.startx / 4);
    const std::int8_t* first = dat + part.first_pixel;
    port_out8(vga_port::kSequencerIndex, vga_reg::kMapMask);
    std::uint8_t plane = static_cast<std::uint8_t>(1u << (part.startx & 3));
    std::int32_t plane_cnt = part.xsize & 3;
    for (std::int32_t m = 0; m < 4; ++m) {
        std::int32_t getsu = part.xsize / 4 + (m < plane_cnt ? 1 : 0);
        if (getsu == 0) return;
        port_out8(vga_port::kSequencerData, plane);
        store_pass(first, _xsize, part.ysize, part.top, first_offset, getsu, vseg, style);
        plane = static_cast<std::uint8_t>(plane << 1);
        if (plane > 8) {
            plane = 1;
            ++first_offset;
        }
        ++first;
    }
}

}  // namespace

void put_image_clip(std::int16_t x, std::int16_t y, const std::int8_t* dat, std::int16_t _xsize, std::int16_t _ysize,
                    std::uint16_t vseg) {
    blit(x, y, dat, _xsize, _ysize, vseg, {1, false});
}

void put_sprite_clip(std::int16_t x, std::int16_t y, const std::int8_t* dat, std::int16_t _xsize, std::int16_t _ysize,
                     std::uint16_t vseg) {
    blit(x, y, dat, _xsize, _ysize, vseg, {1, true});
}

void put_image_clip2(std::int16_t x, std::int16_t y, const std::int8_t* dat, std::int16_t _xsize, std::int16_t _ysize,
                     std::uint16_t vseg) {
    blit(x, y, dat, _xsize, _ysize, vseg, {2, false});
}

void put_sprite_clip2(std::int16_t x, std::int16_t y, const std::int8_t* dat, std::int16_t _xsize, std::int16_t _ysize,
                      std::uint16_t vseg) {
    blit(x, y, dat, _xsize, _ysize, vseg, {2, true});
}
