/*
 * Turns an indexed picture into the bytes of a PCX file, held in memory. pcx_file_bytes checks the
 * size first, then appends the header, the rows packed by pcx_encode_row and the palette. Packing
 * restarts with each row, so no run crosses a row's end.
 */
#include "pcx_writer.h"

#include <stdexcept>

#include "byte_order.h"
#include "platform/frame.h"

namespace vga400::pictures {

namespace {

// The count shares its byte with the two flag bits, which leaves six bits, 63 at most.
constexpr std::size_t kMaxRun = 63;
constexpr std::uint8_t kRunFlag = 0xC0;

std::array<std::uint8_t, kPcxHeaderSize> pcx_header(const Picture& picture) {
    std::array<std::uint8_t, kPcxHeaderSize> header{};
    header[0] = 0x0A;  // manufacturer
    header[1] = 5;     // version with a 256-colour palette at the end
    header[2] = 1;     // run-length encoding
    header[3] = 8;     // bits per pixel and plane
    put_le16(header, 4, 0);
    put_le16(header, 6, 0);
    // The limits are the last column and row, not the counts; a width of 0 would wrap here, so
    // pcx_file_bytes rejects it first.
    put_le16(header, 8, picture.width - 1u);
    put_le16(header, 10, picture.height - 1u);
    put_le16(header, 12, 72);  // dots per inch, for programs that ask
    put_le16(header, 14, 72);
    for (std::size_t i = 0; i < 16; ++i) {
        // Only the first 16 colours fit in the header; the whole palette follows the pixels.
        const Rgb& entry = picture.palette[i];
        header[16 + 3 * i] = widen6(entry.red);
        header[17 + 3 * i] = widen6(entry.green);
        header[18 + 3 * i] = widen6(entry.blue);
    }
    header[65] = 1;                       // planes
    put_le16(header, 66, picture.width);  // bytes per row: no padding byte
    put_le16(header, 68, 1);              // palette holds colours
    put_le16(header, 70, picture.width);
    put_le16(header, 72, picture.height);
    return header;
}

}  // namespace

std::vector<std::uint8_t> pcx_encode_row(std::span<const std::uint8_t> row) {
    std::vector<std::uint8_t> codes;
    std::size_t x = 0;
    while (x < row.size()) {
        const std::uint8_t value = row[x];
        std::size_t run = 1;
        while (x + run < row.size() && run < kMaxRun && row[x + run] == value) {
            ++run;
        }
        // A lone value of C0h or more would read as a count, so it is written as a run of one: 05
        // 05 05 C8 becomes C3 05 C1 C8. Seventy equal bytes become runs of 63 and 7.
        if (run > 1 || value >= kRunFlag) {
            codes.push_back(static_cast<std::uint8_t>(kRunFlag | run));
        }
        codes.push_back(value);
        x += run;
    }
    return codes;
}

std::vector<std::uint8_t> pcx_file_bytes(const Picture& picture) {
    if (picture.width == 0 || picture.height == 0 || picture.width > 0x8000 || picture.height > 0x8000 ||
        picture.pixels.size() != std::size_t{picture.width} * picture.height) {
        throw std::invalid_argument("pcx: picture size and pixel count disagree");
    }
    const auto header = pcx_header(picture);
    std::vector<std::uint8_t> file(header.begin(), header.end());
    const std::span<const std::uint8_t> pixels(picture.pixels);
    for (std::size_t y = 0; y < picture.height; ++y) {
        const auto codes = pcx_encode_row(pixels.subspan(y * picture.width, picture.width));
        file.insert(file.end(), codes.begin(), codes.end());
    }
    file.push_back(kPcxPaletteMarker);
    for (const Rgb& entry : picture.palette) {
        file.push_back(widen6(entry.red));
        file.push_back(widen6(entry.green));
        file.push_back(widen6(entry.blue));
    }
    return file;
}

}  // namespace vga400::pictures
