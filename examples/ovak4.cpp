// Page 0 filled with one colour.
#include "platform/runtime.h"
#include "vga/vga.h"

int main() {
    set320by400mode();
    clear_screen(200, 0xA000);
    getch();
    vga720x350();
}
