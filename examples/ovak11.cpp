// Two pictures, one on each page, scrolled down from page 0 to page 1.
#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "vga/vga.h"

int main() {
    set320by400mode();
    std::int8_t* data_m = read_pcx("maul01.pcx");
    std::int8_t* data_m1 = read_pcx("maul02.pcx");
    put_image_clip2(0, 0, data_m1, 320, 200, 0xA000);
    put_image_clip2(0, 0, data_m, 320, 200, 0xA7D0);
    getch();
    scroll_down(80);
    getch();
    farfree(data_m);
    farfree(data_m1);
    vga720x350();
}
