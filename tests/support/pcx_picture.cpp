#include "tests/support/pcx_picture.h"

#include <fstream>
#include <iterator>

namespace vga400::test {

namespace {

int word_at(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

}  // namespace

std::optional<PcxPicture> read_pcx_picture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 128 + 769) return std::nullopt;
    if (bytes[0] != 0x0A || bytes[2] != 1 || bytes[3] != 8 || bytes[65] != 1) return std::nullopt;
    std::size_t palette_at = bytes.size() - 768;
    if (bytes[palette_at - 1] != 0x0C) return std::nullopt;

    PcxPicture picture;
    picture.width = word_at(bytes, 8) - word_at(bytes, 4) + 1;
    picture.height = word_at(bytes, 10) - word_at(bytes, 6) + 1;
    int line_bytes = word_at(bytes, 66);
    if (picture.width <= 0 || picture.height <= 0 || line_bytes < picture.width) return std::nullopt;

    // The codes run over whole scan lines of line_bytes each; a row keeps
    // its first width bytes.
    std::vector<std::uint8_t> lines;
    std::size_t wanted = static_cast<std::size_t>(line_bytes) * picture.height;
    for (std::size_t at = 128; lines.size() < wanted;) {
        if (at >= palette_at - 1) return std::nullopt;
        std::uint8_t code = bytes[at++];
        int count = 1;
        if ((code & 0xC0) == 0xC0) {
            count = code & 0x3F;
            if (at >= palette_at - 1) return std::nullopt;
            code = bytes[at++];
        }
        lines.insert(lines.end(), count, code);
    }
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(lines[static_cast<std::size_t>(y) * line_bytes + x]);
    for (int k = 0; k < 768; ++k) {
        picture.palette[k] = bytes[palette_at + k];
        picture.palette6[k] = static_cast<std::uint8_t>(bytes[palette_at + k] >> 2);
    }
    return picture;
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
