// Waits ten seconds in one of the ways a program waits, for measuring the
// CPU time that real-time pace costs (bench/pacing_cpu.sh runs it under
// /usr/bin/time):
//   key      one key wait (the key comes after ten seconds)
//   delay    100 x delay(100)
//   retrace  polls the retrace bit for 701 retraces
//   none     no wait: what starting and ending cost, to subtract
#include <cstdio>
#include <cstring>

#include "platform/pc.h"
#include "platform/runtime.h"

namespace {

void draw_picture() {
    bios_set_mode(0x13);
    for (std::uint16_t i = 0; i < 64000; ++i) mem_store8(0xA000, i, static_cast<std::uint8_t>(i % 320 + i / 320));
}

void poll_retraces(int count) {
    for (int i = 0; i < count; ++i) {
        while (port_in8(0x3DA) & 0x08) {
        }
        while (!(port_in8(0x3DA) & 0x08)) {
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* way = argc == 2 ? argv[1] : "";
    draw_picture();
    if (std::strcmp(way, "key") == 0) {
        getch();
    } else if (std::strcmp(way, "delay") == 0) {
        for (int i = 0; i < 100; ++i) delay(100);
    } else if (std::strcmp(way, "retrace") == 0) {
        poll_retraces(701);
    } else if (std::strcmp(way, "none") != 0) {
        std::fprintf(stderr, "usage: pacing_probe key|delay|retrace|none\n");
        return 2;
    }
    bios_set_mode(0x03);
    return 0;
}
