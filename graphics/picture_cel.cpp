// Cel pictures: a 32-byte header, a 768-byte palette in DAC units and the
// raw pixels, into an image block of the picture's own size.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/graphics.h"
#include "platform/runtime.h"

namespace {

constexpr long kSizeOffset = 2;
constexpr long kPaletteOffset = 32;
constexpr std::size_t kPaletteBytes = 768;

std::uint16_t read_u16(std::FILE* file) {
    std::uint8_t bytes[2] = {};
    std::fread(bytes, 1, sizeof bytes, file);
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// Whatever a short file cannot give stays 0.
void read_or_clear(void* buffer, std::size_t bytes, std::FILE* file) {
    std::size_t got = std::fread(buffer, 1, bytes, file);
    std::memset(static_cast<std::uint8_t*>(buffer) + got, 0, bytes - got);
}

}  // namespace

std::int8_t* load_cel(const char* name, std::uint16_t* xsize, std::uint16_t* ysize) {
    std::FILE* file = fopen_regular_file(name, "rb");
    if (!file) {
        std::printf("%s file not found\n.", name);
        std::exit(0);
    }
    std::fseek(file, kSizeOffset, SEEK_SET);
    std::uint16_t width = read_u16(file);
    std::uint16_t height = read_u16(file);

    // Width x height may exceed 65535; the block is as large as the picture.
    std::size_t pixels = std::size_t{width} * height;
    auto* data = static_cast<std::int8_t*>(farmalloc(pixels));
    if (!data) {
        std::printf("momory allocation error data !!!\n");
        std::exit(0);
    }
    auto* pal = static_cast<std::uint8_t*>(farmalloc(kPaletteBytes));
    if (!pal) {
        std::printf("memory allocation error pal \n");
        std::exit(0);
    }
    std::fseek(file, kPaletteOffset, SEEK_SET);
    read_or_clear(pal, kPaletteBytes, file);
    read_or_clear(data, pixels, file);
    *xsize = width;
    *ysize = height;
    std::fclose(file);

    palette_setm(pal);
    farfree(pal);
    return data;
}
