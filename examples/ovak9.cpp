// A cel picture on page 0 with its top-left corner at (100, 100).
#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "vga/vga.h"

int main() {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    set320by400mode();
    std::int8_t* data_m = load_cel("scale.cel", &x, &y);
    put_image_clip(100, 100, data_m, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0xA000);
    getch();
    farfree(data_m);
    vga720x350();
}
