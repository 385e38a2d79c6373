// Page 1 shown first, a picture on each page, scrolled up from page 1 to
// page 0.
#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "vga/vga.h"

int main() {
    set320by400mode();
    std::int8_t* data_m = read_pcx("maul01.pcx");
    std::int8_t* data_m1 = read_pcx("maul02.pcx");
    view_page(1);
    put_image_clip2(0, 0, data_m1, 320, 200, 0xA000);
    put_image_clip2(0, 0, data_m, 320, 200, 0xA7D0);
    getch();
    scroll_up(80);
    getch();
    farfree(data_m);
    farfree(data_m1);
    vga720x350();
}
