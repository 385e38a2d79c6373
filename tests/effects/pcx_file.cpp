/*
 * Loads the whole file into memory, then works from both ends: sizes come from the header, the
 * palette from the last 769 bytes, and the pixels from the codes between. Each failed check
 * returns an empty result, so a caller never gets a half-filled picture.
 */
#include "tests/effects/pcx_file.h"

#include <fstream>
#include <iterator>

namespace vga400::test {
namespace {

int word_at(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

}  // namespace

std::optional<PcxFile> read_pcx_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::size_t kHeader = 128;
    constexpr std::size_t kTail = 769;  // marker and palette
    // The size test comes first: it keeps the fixed header offsets and the marker position inside
    // the buffer.
    if (bytes.size() < kHeader + kTail || bytes[3] != 8 || bytes[65] != 1) return std::nullopt;
    std::size_t marker = bytes.size() - kTail;
    if (bytes[marker] != 0x0C) return std::nullopt;

    PcxFile file;
    // The window's corners are inclusive: 0 to 319 gives 319 - 0 + 1 = 320.
    file.width = word_at(bytes, 8) - word_at(bytes, 4) + 1;
    file.height = word_at(bytes, 10) - word_at(bytes, 6) + 1;
    int line = word_at(bytes, 66);
    if (file.width <= 0 || file.height <= 0 || line < file.width) return std::nullopt;

    // The scan lines one after another; a run may go on into the next line.
    std::vector<std::uint8_t> lines;
    std::size_t wanted = static_cast<std::size_t>(line) * file.height;
    for (std::size_t at = kHeader; lines.size() < wanted;) {
        if (at >= marker) return std::nullopt;
        std::uint8_t code = bytes[at++];
        std::size_t count = 1;
        if (code >= 0xC0) {
            if (at >= marker) return std::nullopt;
            // The low six bits are the run length: C5h 07h adds five pixels of 7.
            count = code & 0x3F;
            code = bytes[at++];
        }
        lines.insert(lines.end(), count, code);
    }
    // Bytes past the width are padding and are dropped.
    for (int y = 0; y < file.height; ++y) {
        auto row = lines.begin() + static_cast<std::ptrdiff_t>(y) * line;
        file.pixels.insert(file.pixels.end(), row, row + file.width);
    }
    for (std::size_t i = 0; i < file.palette.size(); ++i) file.palette[i] = bytes[marker + 1 + i] >> 2;
    return file;
}

}  // namespace vga400::test
