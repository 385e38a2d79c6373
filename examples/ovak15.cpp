// A PCX picture on page 0, faded to black, back up from black and ramped to
// grey, each effect started by a key. The block is freed before the last key
// wait: the grey picture stays in video memory.
#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "vga/vga.h"

int main() {
    set320by400mode();
    std::int8_t* data_m = read_pcx("maul01.pcx");
    put_image_clip2(0, 0, data_m, 320, 200, 0xA000);
    getch();
    fade_in(100);
    getch();
    fade_out(100);
    getch();
    gray_run(100);
    farfree(data_m);
    getch();
    vga720x350();
}
