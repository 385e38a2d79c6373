// PCX pictures, 8 bits a pixel in one plane, into a 320 x 200 image block.
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/graphics.h"
#include "platform/runtime.h"

static_assert(std::endian::native == std::endian::little, "the header is read as it lies in the file");

pcx_header header;

namespace {

constexpr std::int16_t kBlockWidth = 320;
constexpr std::int16_t kLastColumn = kBlockWidth - 1;
constexpr std::int16_t kLastRow = 199;
constexpr std::int32_t kBlockBytes = 64000;
constexpr long kPaletteBytes = 768;
constexpr long kPixelCodesOffset = 128;

// A run may reach past the end of the block; only what falls inside is kept.
void store(std::int8_t* mem, std::int16_t x, std::int16_t y, std::uint8_t value) {
    std::int32_t place = std::int32_t{y} * kBlockWidth + x;
    if (place >= 0 && place < kBlockBytes) mem[place] = static_cast<std::int8_t>(value);
}

// The 768 palette bytes at the end of the file in DAC units; a file too
// short to hold them leaves the unread entries 0.
void read_palette(std::FILE* file, std::uint8_t* pal) {
    std::memset(pal, 0, kPaletteBytes);
    if (std::fseek(file, -kPaletteBytes, SEEK_END) == 0) std::fread(pal, 1, kPaletteBytes, file);
    for (long i = 0; i < kPaletteBytes; ++i) pal[i] = static_cast<std::uint8_t>(pal[i] >> 2);
}

// One code per pass: a byte of C0h or more is a run of (byte & 3Fh) copies
// of the next byte, any other byte one pixel. The end of the file reads as
// FFh. The row wraps after a whole code, so a run may spill past the row.
void decode(std::FILE* file, std::int8_t* mem, std::int16_t mx, std::int16_t my) {
    std::int16_t x = 0;
    std::int16_t y = 0;
    do {
        std::uint8_t ch = static_cast<std::uint8_t>(std::fgetc(file));
        if ((ch & 0xC0) == 0xC0) {
            std::uint8_t data = static_cast<std::uint8_t>(getc(file));
            for (std::uint8_t count = ch & 0x3F; count > 0; --count) store(mem, x++, y, data);
        } else {
            store(mem, x++, y, ch);
        }
        if (x > mx) {
            x = 0;
            ++y;
        }
    } while (!(y > my));
}

}  // namespace

std::int8_t* read_pcx(const char* name) {
    auto* mem = static_cast<std::int8_t*>(farmalloc(kBlockBytes));
    if (!mem) {
        std::printf("momory allocation error data !!!\n");
        std::exit(0);
    }
    std::memset(mem, 0, kBlockBytes);
    std::FILE* file = fopen_regular_file(name, "rb");
    if (!file) {
        std::printf("%s file not found\n.", name);
        std::exit(0);
    }

    header = pcx_header{};
    std::fread(&header, 1, sizeof header, file);
    std::uint8_t pal[kPaletteBytes];
    read_palette(file, pal);
    palette_setm(pal);

    std::fseek(file, kPixelCodesOffset, SEEK_SET);
    std::int16_t mx = header.x2 > kLastColumn ? kLastColumn : header.x2;
    std::int16_t my = header.y2 > kLastRow ? kLastRow : header.y2;
    decode(file, mem, mx, my);
    std::fclose(file);
    return mem;
}
