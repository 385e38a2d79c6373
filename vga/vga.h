#pragma once
// The display driver: register-level routines for the planar 320x400
// 256-colour mode with two pages (page 0 at segment A000h, page 1 at A7D0h).
// Colours are the low byte of their argument.
#include <cstdint>

// Modes and register control.
void set320by400mode();
void vga720x350();
void vga320x200();
void clear_screen(std::uint16_t color, std::uint16_t vseg);
void palete_set(const std::uint8_t* pal);
void set_plane_enable();
void set_write_mode(std::uint16_t mode);

// Dots and lines.
void put_dot(std::uint16_t x, std::uint16_t y, std::uint16_t color, std::uint16_t vseg);
void m_line(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint16_t color,
            std::uint16_t vseg);

// Glyphs: 16x16 (32 bytes) and 8x16 (16 bytes) bitmaps, set bits painted.
void put16_16(std::uint16_t x, std::int16_t y, const std::int8_t* glyph, std::uint16_t color, std::uint16_t vseg);
void put8_16(std::uint16_t x, std::int16_t y, const std::int8_t* glyph, std::uint16_t color, std::uint16_t vseg);

// Latch copies: one-byte moves inside video memory, which copy four pixels
// each in write mode 1 with all planes enabled. Columns count bytes (four
// pixels), rows 80 bytes; offsets wrap within the 64 KB of a segment.
void copy_page(std::uint16_t source, std::uint16_t target);
void yline_memory_move(std::uint16_t so_x, std::uint16_t pa_so, std::uint16_t ta_x, std::uint16_t pa_ta);
void copy_page1_page2(std::uint16_t p1_x, std::uint16_t p1_y, std::uint16_t source, std::uint16_t p2_x,
                      std::uint16_t p2_y, std::uint16_t target, std::uint16_t w, std::uint16_t h);

// The linear mode 13h: rows of 320 bytes at A000h, and far buffers laid out
// the same way.
void vga_pset(std::uint16_t x, std::uint16_t y, std::uint16_t color);
std::uint16_t vga_get(std::uint16_t x, std::uint16_t y);
void linex(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint16_t color);
void liney(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint16_t color);
void put_image(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, const std::uint8_t* source,
               std::uint16_t target_seg);
void get_image(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint8_t* target,
               std::uint16_t source_seg);
void block_copy_far(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, const std::uint8_t* source,
                    std::uint8_t* target);
void copy_so_ta_far(const std::uint8_t* source, std::uint8_t* target, std::uint16_t count);
