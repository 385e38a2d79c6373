// Three dots on page 0.
#include "platform/runtime.h"
#include "vga/vga.h"

// Holds the dots on screen until a key, then leaves 320x400.
int main() {
    set320by400mode();
    put_dot(100, 100, 50, 0xA000);
    put_dot(210, 210, 170, 0xA000);
    put_dot(210, 300, 170, 0xA000);
    getch();
    vga720x350();
}
