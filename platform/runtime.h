#pragma once
// The C runtime calls of the PC that the library and programs use beside
// the standard library: the far heap, key input without echo, delay, and
// opening a file as DOS does.
#include <cstdint>
#include <cstdio>

// A block of far memory, or null when there is none (also for 0 bytes).
void* farmalloc(unsigned long bytes);
void farfree(void* block);

// The far-heap block that holds an address: its first byte and its size,
// or a null start and size 0 where no block in use holds it. Lets routines
// that take far pointers keep their accesses inside the caller's block.
struct FarBlockSpan {
    const std::uint8_t* start = nullptr;
    std::uint64_t size = 0;
};
FarBlockSpan far_block_span(const void* address);

// Waits for one key and returns its code without echo. A key with an
// extended code gives 0 first and its scan code on the next call.
int getch();

// Waits the given number of milliseconds.
void delay(unsigned milliseconds);

// Opens a file as fopen does, but only a regular file: a name that is a
// folder (which DOS's fopen cannot open either), a device or a pipe gives
// null, as a missing file does.
std::FILE* fopen_regular_file(const char* name, const char* mode);
