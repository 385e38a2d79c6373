// A small program for the front-end tests: it runs on the PC like the
// examples do, but takes what to do from its command line.
//   keys BUSY_MS COUNT  draws a pattern, stays busy BUSY_MS, then prints
//                       the codes of COUNT key waits, one a line in hex
//   fills C1 C2 MS      fills the screen with colour C1, waits MS, then with
//                       C2, and waits for a key
//   exit-at-once        starts the PC, says whether the terminal echoes,
//                       and ends through exit(0) as a failing loader does
//   sanitizer-report    starts the PC and copies from past the end of a
//                       block, which a sanitizing build reports and ends
//                       the run for
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/pc.h"
#include "platform/runtime.h"

namespace {

void draw_pattern() {
    bios_set_mode(0x13);
    for (std::uint16_t y = 0; y < 200; ++y)
        for (std::uint16_t x = 0; x < 320; ++x)
            mem_store8(0xA000, static_cast<std::uint16_t>(y * 320 + x),
                       static_cast<std::uint8_t>((x / 20) * 16 + y / 13));
}

int print_keys(unsigned busy_ms, int count) {
    draw_pattern();
    delay(busy_ms);
    for (int i = 0; i < count; ++i) {
        std::printf("%02x\n", getch());
        std::fflush(stdout);
    }
    bios_set_mode(0x03);
    return 0;
}

void fill(std::uint8_t colour) {
    for (std::uint16_t i = 0; i < 64000; ++i) mem_store8(0xA000, i, colour);
}

int show_fills(std::uint8_t first, std::uint8_t second, unsigned ms) {
    bios_set_mode(0x13);
    fill(first);
    delay(ms);
    fill(second);
    getch();
    bios_set_mode(0x03);
    return 0;
}

[[noreturn]] void exit_at_once() {
    bios_set_mode(0x13);
    struct termios settings;
    bool echo = ::tcgetattr(STDIN_FILENO, &settings) == 0 && (settings.c_lflag & ECHO);
    std::printf("%s\n", echo ? "echo on" : "echo off");
    std::exit(0);
}

int read_past_a_block() {
    bios_set_mode(0x13);
    std::vector<std::uint8_t> block(16), copy(17);
#if defined(__SANITIZE_ADDRESS__)
    std::memcpy(copy.data(), block.data(), copy.size());
#endif
    return copy[16];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "keys") == 0)
        return print_keys(static_cast<unsigned>(std::atoi(argv[2])), std::atoi(argv[3]));
    if (argc == 5 && std::strcmp(argv[1], "fills") == 0)
        return show_fills(static_cast<std::uint8_t>(std::atoi(argv[2])), static_cast<std::uint8_t>(std::atoi(argv[3])),
                          static_cast<unsigned>(std::atoi(argv[4])));
    if (argc == 2 && std::strcmp(argv[1], "exit-at-once") == 0) exit_at_once();
    if (argc == 2 && std::strcmp(argv[1], "sanitizer-report") == 0) return read_past_a_block();
    std::fprintf(stderr,
                 "usage: front_end_probe keys BUSY_MS COUNT | fills C1 C2 MS | exit-at-once | sanitizer-report\n");
    return 2;
}
