// One-bit glyph bitmaps in the planar mode: set bits painted in one colour,
// clear bits leave the page. Rows outside 0..399 are left out.
#include <bit>

#include "vga/vga.h"
#include "vga/vga_ports.h"

using namespace vga_port;

namespace {

// The working values of put16_16 and put8_16.
std::uint16_t g16_rowoff = 0;
std::uint16_t g16_skip_top = 0;
std::uint16_t g16_skip_bottom = 0;
std::int16_t g16_clip_top = 0;
std::int16_t g16_clip_bottom = 400;
std::uint8_t g16_mask = 0;

std::uint16_t g8_rowoff = 0;
std::uint16_t g8_skip_top = 0;
std::uint16_t g8_skip_bottom = 0;
std::int16_t g8_clip_top = 0;
std::int16_t g8_clip_bottom = 400;
std::uint8_t g8_mask = 0;

// One routine's working values, for the drawing both share.
struct GlyphStatics {
    std::uint16_t& rowoff;
    std::uint16_t& skip_top;
    std::uint16_t& skip_bottom;
    const std::int16_t& clip_top;
    const std::int16_t& clip_bottom;
    std::uint8_t& mask;
};

constexpr std::uint16_t kGlyphRows = 16;
constexpr std::uint16_t kRowBytes = 80;
constexpr unsigned kLastColumn = 319;
constexpr std::uint8_t kFirstPlanePattern = 0x11;

// Draws a glyph of `bytes_per_row` bytes a row (1: 8 wide, 2: 16 wide).
// The pixels eight columns apart lie in the same plane two bytes on, so
// both halves of a row are stored under one map-mask value. Columns past
// 319 are not stored: they would land in the next row or beyond the page.
void put_glyph(const GlyphStatics& g, unsigned bytes_per_row, std::uint16_t x, std::int16_t y, const std::int8_t* glyph,
               std::uint16_t color, std::uint16_t vseg) {
    g.skip_top = 0;
    g.skip_bottom = 0;
    if (y < g.clip_top) {
        g.skip_top = static_cast<std::uint16_t>(g.clip_top - y);
        if (g.skip_top >= kGlyphRows) return;
    }
    const auto bottom = static_cast<std::uint16_t>(y + kGlyphRows);
    if (bottom > static_cast<std::uint16_t>(g.clip_bottom)) {
        g.skip_bottom = static_cast<std::uint16_t>(bottom - g.clip_bottom);
        if (g.skip_bottom >= kGlyphRows) return;
    }
    g.rowoff = static_cast<std::uint16_t>(kRowBytes * static_cast<std::uint16_t>(y + g.skip_top) + (x >> 2));
    const std::int8_t* row = glyph + bytes_per_row * g.skip_top;

    port_out8(kSequencerIndex, vga_reg::kMapMask);
    g.mask = std::rotl(kFirstPlanePattern, x & 3);
    const auto colour = static_cast<std::uint8_t>(color);
    const unsigned rows = kGlyphRows - g.skip_top - g.skip_bottom;

    for (unsigned r = 0; r < rows; ++r) {
        std::uint16_t dest = g.rowoff;
        std::uint8_t pattern = g.mask;
        for (unsigned step = 0; step < 8; ++step) {
            port_out8(kSequencerData, pattern);
            const unsigned bit = 0x80u >> step;
            for (unsigned half = 0; half < bytes_per_row; ++half) {
                const bool set = static_cast<std::uint8_t>(row[half]) & bit;
                if (set && x + 8u * half + step <= kLastColumn)
                    mem_store8(vseg, static_cast<std::uint16_t>(dest + 2 * half), colour);
            }
            pattern = std::rotl(pattern, 1);
            if (pattern == kFirstPlanePattern) ++dest;
        }
        g.rowoff = static_cast<std::uint16_t>(g.rowoff + kRowBytes);
        row += bytes_per_row;
    }
}

const GlyphStatics g16{g16_rowoff, g16_skip_top, g16_skip_bottom, g16_clip_top, g16_clip_bottom, g16_mask};
const GlyphStatics g8{g8_rowoff, g8_skip_top, g8_skip_bottom, g8_clip_top, g8_clip_bottom, g8_mask};

}  // namespace

void put16_16(std::uint16_t x, std::int16_t y, const std::int8_t* glyph, std::uint16_t color, std::uint16_t vseg) {
    put_glyph(g16, 2, x, y, glyph, color, vseg);
}

void put8_16(std::uint16_t x, std::int16_t y, const std::int8_t* glyph, std::uint16_t color, std::uint16_t vseg) {
    put_glyph(g8, 1, x, y, glyph, color, vseg);
}
