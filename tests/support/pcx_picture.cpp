/*
 * Turns a PCX file into pixels and palettes for the tests. read_pcx_picture checks the size,
 * header and marker first, then lets decode_pcx expand the same bytes. An exception on the way
 * becomes an empty result, so callers test one optional.
 */
#include "tests/support/pcx_picture.h"

#include <exception>

#include "tests/support/files.h"
#include "tests/support/tiny_pcx_decoder.h"

namespace vga400::test {

namespace {

int word_at(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

}  // namespace

std::optional<PcxPicture> read_pcx_picture(const std::string& path) {
    try {
        const std::vector<std::uint8_t> bytes = read_file_bytes(path);
        // 128 header bytes, the marker and 768 palette bytes; in a shorter file the offsets below
        // could fall outside the vector.
        if (bytes.size() < 128 + 769) return std::nullopt;
        if (bytes[0] != 0x0A || bytes[2] != 1 || bytes[3] != 8 || bytes[65] != 1) return std::nullopt;
        if (bytes[bytes.size() - 769] != 0x0C) return std::nullopt;
        // The header's sizes, checked before the codes are decoded by them.
        const int width = word_at(bytes, 8) - word_at(bytes, 4) + 1;
        const int height = word_at(bytes, 10) - word_at(bytes, 6) + 1;
        // The corners are inclusive, so 0 and 319 give 320. Scan lines shorter than the width
        // would make the decoder copy past its last row.
        if (width <= 0 || height <= 0 || word_at(bytes, 66) < width) return std::nullopt;

        const DecodedPcx pcx = decode_pcx(bytes);
        // The decoder stops only at the file's end, so codes that ran into the marker or palette
        // are caught here.
        if (pcx.codes_end > bytes.size() - 769) return std::nullopt;
        PcxPicture picture;
        picture.width = pcx.width;
        picture.height = pcx.height;
        picture.pixels = pcx.pixels;
        picture.palette = pcx.palette;
        for (int k = 0; k < 768; ++k) picture.palette6[k] = static_cast<std::uint8_t>(pcx.palette[k] >> 2);
        return picture;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<std::uint8_t> block_320x200(const PcxPicture& picture) {
    std::vector<std::uint8_t> block(320 * 200, 0);
    for (int y = 0; y < picture.height && y < 200; ++y)
        for (int x = 0; x < picture.width && x < 320; ++x)
            block[static_cast<std::size_t>(y) * 320 + x] =
                picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
    return block;
}

}  // namespace vga400::test
