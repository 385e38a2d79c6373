/*
 * Reads a whole PCX file into memory, checks its header, expands the run codes into scan lines and
 * then copies out the visible pixels and the palette. Each failed check returns an empty optional,
 * so a caller never gets a partly decoded picture.
 */
#include "tests/pages/pcx_picture.h"

#include <fstream>
#include <iterator>

namespace vga400::test {
namespace {

// Low byte first: 40h 01h is 320.
int word_at(const std::vector<std::uint8_t>& file, std::size_t at) { return file[at] | file[at + 1] << 8; }

}  // namespace

std::optional<PcxPicture> read_pcx_picture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test must come first, as it makes the header indexes after it valid.
    if (file.size() < 128 + 769 || file[3] != 8 || file[65] != 1) return std::nullopt;

    PcxPicture picture;
    // Both corners belong to the picture: 0 to 319 is 320 columns.
    picture.width = word_at(file, 8) - word_at(file, 4) + 1;
    picture.height = word_at(file, 10) - word_at(file, 6) + 1;
    int bytes_per_line = word_at(file, 66);
    if (picture.width <= 0 || picture.height <= 0 || bytes_per_line < picture.width) return std::nullopt;

    // Codes: C0h + n is a run of the next byte n times, any smaller byte one pixel.
    std::vector<std::uint8_t> lines;
    std::size_t wanted = static_cast<std::size_t>(bytes_per_line) * picture.height;
    std::size_t end_of_codes = file.size() - 769;
    for (std::size_t at = 128; lines.size() < wanted;) {
        if (at >= end_of_codes) return std::nullopt;
        std::uint8_t code = file[at++];
        if ((code & 0xC0) == 0xC0) {
            if (at >= end_of_codes) return std::nullopt;
            // C5h 07h adds five pixels of colour 7. A run may cross a line end.
            lines.insert(lines.end(), code & 0x3F, file[at++]);
        } else {
            lines.push_back(code);
        }
    }
    // Leaves out the padding when a line holds more bytes than the width.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(lines[static_cast<std::size_t>(y) * bytes_per_line + x]);
    for (std::size_t i = 0; i < 768; ++i) picture.palette6[i] = file[file.size() - 768 + i] >> 2;
    return picture;
}

}  // namespace vga400::test
