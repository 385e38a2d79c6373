#pragma once
// The graphics library on the display driver: pictures, clipped blits,
// fonts and text.
#include <cstdint>

#include "vga/vga.h"

// Pictures and the palette.
struct pcx_header {
    std::int8_t maker;
    std::int8_t ver;
    std::int8_t code;
    std::int8_t bit;
    std::int16_t x1;
    std::int16_t y1;
    std::int16_t x2;
    std::int16_t y2;
    std::int16_t mx;
    std::int16_t my;
    std::int8_t palette[48];
    std::int8_t mode;
    std::int8_t plane;
    std::int16_t nubi;
    std::int16_t info;
    std::int16_t hres;
    std::int16_t vres;
    std::int8_t extra[54];
};
static_assert(sizeof(pcx_header) == 128);

extern pcx_header header;          // of the last PCX file read
extern std::uint8_t PALETTE[768];  // the palette last set through the library

std::int8_t* read_pcx(const char* name);
std::int8_t* load_cel(const char* name, std::uint16_t* xsize, std::uint16_t* ysize);
void palette_setm(const std::uint8_t* p);

// Clipped blits of an image block onto a page; the 2 forms draw each block
// row on two page rows, the sprite forms leave colour 0 out.
void put_image_clip(std::int16_t x, std::int16_t y, const std::int8_t* dat, std::int16_t _xsize, std::int16_t _ysize,
                    std::uint16_t vseg);
void put_sprite_clip(std::int16_t x, std::int16_t y, const std::int8_t* dat, std::int16_t _xsize, std::int16_t _ysize,
                     std::uint16_t vseg);
void put_image_clip2(std::int16_t x, std::int16_t y, const std::int8_t* dat, std::int16_t _xsize, std::int16_t _ysize,
                     std::uint16_t vseg);
void put_sprite_clip2(std::int16_t x, std::int16_t y, const std::int8_t* dat, std::int16_t _xsize, std::int16_t _ysize,
                      std::uint16_t vseg);

// Fonts and glyph styles.
extern std::int8_t first[8][20][32];
extern std::int8_t mid[4][22][32];
extern std::int8_t endtable[4][28][32];
extern std::int8_t english[256][16];

void read_font();
void or_image(const std::int8_t* src, std::int8_t* dest, std::int16_t lens);
void convert1(std::uint8_t* dest, std::int16_t chars);
void convert2(std::uint8_t* dest, std::int16_t chars);
void convert3(std::uint8_t* dest, std::int16_t chars);

// Hangul (Johab) and Latin text at the text cursor (_x, _y).
extern std::int16_t _x;
extern std::int16_t _y;
extern std::int8_t han_mem[32];
extern std::int8_t eng_mem[16];

void graphputs(std::int16_t x, std::int16_t y, std::int16_t f, std::int8_t color, const char* st, std::uint16_t vesg);
void htextxy(std::int8_t cho, std::int8_t jung, std::int8_t jong, std::int16_t f, std::int8_t color,
             std::uint16_t vesg);
void textxy(std::int8_t text, std::int16_t f, std::int8_t color, std::uint16_t vesg);

// Page display, retrace wait and display start.
extern std::int8_t PAGE_MODE;  // 1: page 1 shown, else page 0

void view_page(std::int8_t mode);
void view_page_auto_change();
std::uint16_t memory_page_select();
void V_Sync();
void start_addr(std::uint16_t i);
void pelpan(std::uint16_t x);

// Latch copies in the state they need: write mode 1, all planes; write
// mode 0 again afterwards.
void page_source_target_move(std::uint16_t source, std::uint16_t target);
void y_line_copy(std::uint16_t so_x, std::uint16_t pa_so, std::uint16_t ta_x, std::uint16_t pa_ta);
void copy_so_ta(std::int16_t p1_x, std::int16_t p1_y, std::uint16_t source, std::int16_t p2_x, std::int16_t p2_y,
                std::uint16_t target, std::int16_t w, std::int16_t h);

// Hardware scrolling between the two pages.
void scroll_up(std::uint16_t gan);
void scroll_down(std::uint16_t gan);
void scroll_left();
void scroll_right();

// Palette effects on PALETTE: fades and the ramp to grey.
void fade_run(std::int16_t p);
void fade_in(std::int16_t dely);
void fade_out(std::int16_t dely);
void gray_run(std::uint16_t delayy);
