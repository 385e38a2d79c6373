// A PCX picture over page 0; then the empty page 1 is shown, and page 0 is
// copied into it while it is shown, which brings the picture back.
#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "vga/vga.h"

int main() {
    set320by400mode();
    std::int8_t* data_m = read_pcx("maul01.pcx");
    put_image_clip2(0, 0, data_m, 320, 200, 0xA000);
    getch();
    view_page(1);
    getch();
    page_source_target_move(0xA000, 0xA7D0);
    getch();
    farfree(data_m);
    vga720x350();
}
