#include "cel_writer.h"

#include <stdexcept>

#include "byte_order.h"

namespace vga400::pictures {

namespace {

constexpr std::uint16_t kCelMagic = 0x9119;

}  // namespace

std::vector<std::uint8_t> cel_file_bytes(const Picture& picture) {
    const std::size_t pixel_count = std::size_t{picture.width} * picture.height;
    if (picture.pixels.size() != pixel_count) {
        throw std::invalid_argument("cel: picture size and pixel count disagree");
    }
    std::vector<std::uint8_t> file(kCelPixelOffset, 0);
    // Besides width and height, the customary fields: a magic word, the
    // picture's place (0, 0), 8 bits a pixel, no compression, the pixel bytes.
    put_le16(file, 0, kCelMagic);
    put_le16(file, 2, picture.width);
    put_le16(file, 4, picture.height);
    file[10] = 8;
    put_le32(file, 12, static_cast<std::uint32_t>(pixel_count));
    std::size_t at = kCelPaletteOffset;
    for (const Rgb& entry : picture.palette) {
        file[at++] = entry.red;
        file[at++] = entry.green;
        file[at++] = entry.blue;
    }
    file.insert(file.end(), picture.pixels.begin(), picture.pixels.end());
    return file;
}

}  // namespace vga400::pictures
