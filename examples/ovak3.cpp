// Two lines on page 0.
#include "platform/runtime.h"
#include "vga/vga.h"

int main() {
    set320by400mode();
    m_line(0, 0, 319, 399, 170, 0xA000);
    m_line(60, 0, 60, 350, 70, 0xA000);
    getch();
    vga720x350();
}
