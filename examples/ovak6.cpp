// A line on the shown page 0 and one on the hidden page 1, then page 1 shown.
#include "graphics/graphics.h"
#include "platform/runtime.h"
#include "vga/vga.h"

int main() {
    set320by400mode();
    m_line(0, 0, 319, 399, 170, 0xA000);
    m_line(60, 0, 60, 350, 180, 0xA7D0);
    getch();
    view_page(1);
    getch();
    vga720x350();
}
