/*
 * Decodes a PCX file in two passes: the run-length codes are expanded into one stream of whole
 * scan lines, then each row is cut to the picture's width. The header fields are copied out
 * unjudged, so checking them is left to the caller.
 */
#include "tests/support/tiny_pcx_decoder.h"

#include <stdexcept>

namespace vga400::test {

namespace {

int le16(const std::vector<std::uint8_t>& file, std::size_t offset) { return file[offset] | (file[offset + 1] << 8); }

}  // namespace

DecodedPcx decode_pcx(const std::vector<std::uint8_t>& file) {
    if (file.size() < 128 + 769) {
        throw std::runtime_error("pcx file too short");
    }
    DecodedPcx pcx;
    pcx.manufacturer = file[0];
    pcx.version = file[1];
    pcx.encoding = file[2];
    pcx.bits_per_pixel = file[3];
    pcx.x1 = le16(file, 4);
    pcx.y1 = le16(file, 6);
    pcx.x2 = le16(file, 8);
    pcx.y2 = le16(file, 10);
    pcx.planes = file[65];
    pcx.bytes_per_line = le16(file, 66);
    pcx.width = pcx.x2 - pcx.x1 + 1;
    pcx.height = pcx.y2 - pcx.y1 + 1;

    const std::size_t scanline = static_cast<std::size_t>(pcx.bytes_per_line) * pcx.planes;
    const std::size_t wanted = scanline * pcx.height;
    std::vector<std::uint8_t> stream;
    std::size_t at = 128;
    // The stream is filled across scan line ends, so a run may cross from one row into the next.
    while (stream.size() < wanted) {
        if (at >= file.size()) {
            throw std::runtime_error("pcx codes end early");
        }
        const std::uint8_t code = file[at++];
        // Two high bits set mark a run: C5 07 gives five bytes of 7. A literal value of C0 or more
        // therefore has to be stored as a run of one.
        if ((code & 0xC0) == 0xC0) {
            if (at >= file.size()) {
                throw std::runtime_error("pcx run without value");
            }
            stream.insert(stream.end(), code & 0x3F, file[at++]);
        } else {
            stream.push_back(code);
        }
    }
    pcx.codes_end = at;
    // In a one-plane picture the bytes past the width are padding of the scan line, and they are
    // dropped here.
    for (int y = 0; y < pcx.height; ++y) {
        const auto row = stream.begin() + static_cast<std::ptrdiff_t>(y * scanline);
        pcx.pixels.insert(pcx.pixels.end(), row, row + pcx.width);
    }
    pcx.marker = file[file.size() - 769];
    std::copy(file.end() - 768, file.end(), pcx.palette.begin());
    return pcx;
}

}  // namespace vga400::test
