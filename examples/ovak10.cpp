// A PCX picture over the whole of page 0, copied to page 1, which is then
// shown: the screen looks the same before and after.
#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "vga/vga.h"

int main() {
    set320by400mode();
    std::int8_t* data_m = read_pcx("maul01.pcx");
    put_image_clip2(0, 0, data_m, 320, 200, 0xA000);
    getch();
    page_source_target_move(0xA000, 0xA7D0);
    view_page(1);
    getch();
    farfree(data_m);
    vga720x350();
}
