// A PCX picture in the upper half of page 0, and its top-left 80 x 110
// pixels copied below it: 20 byte columns of 110 rows from byte column 0 of
// row 0 to byte column 100 of row 200, which is byte column 20 of row 201.
#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "vga/vga.h"

int main() {
    set320by400mode();
    std::int8_t* data_m = read_pcx("maul01.pcx");
    put_image_clip(0, 0, data_m, 320, 200, 0xA000);
    getch();
    copy_so_ta(0, 0, 0xA000, 100, 200, 0xA000, 20, 110);
    getch();
    farfree(data_m);
    vga720x350();
}
