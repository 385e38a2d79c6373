// Calls one picture loader the way a program does, for the tests of the
// loaders' failure paths: VGA400_PROBE_LOADER is "pcx" or "cel",
// VGA400_PROBE_FILE the file name. Prints "returned" when the loader returns.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/graphics.h"
#include "vga/vga.h"

int main() {
    const char* loader = std::getenv("VGA400_PROBE_LOADER");
    const char* file = std::getenv("VGA400_PROBE_FILE");
    if (!loader || !file) return 2;
    set320by400mode();
    if (std::strcmp(loader, "pcx") == 0) {
        read_pcx(file);
    } else {
        std::uint16_t width = 0, height = 0;
        load_cel(file, &width, &height);
    }
    std::printf("returned\n");
    return 0;
}
