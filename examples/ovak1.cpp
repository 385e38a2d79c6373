// Enters the 320x400 mode and leaves it at a key.
#include "platform/runtime.h"
#include "vga/vga.h"

int main() {
    set320by400mode();
    getch();
    vga720x350();
}
