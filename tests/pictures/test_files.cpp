/*
 * Builds PCX and cel files in memory, byte by byte, and writes them to a scratch folder for the
 * loaders to open. Pixel codes come from pcx_run and pcx_row; a caller appends them to a header
 * and puts the palette tail last. The folder is made by the first write and removed at normal
 * process exit, so returned paths are good until then.
 */
#include "tests/pictures/test_files.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vga400::test {
namespace fs = std::filesystem;

namespace {

// One folder a process, removed when the process ends.
struct ScratchFolder {
    // The process id keeps test processes that run at the same time out of each other's files.
    fs::path path = fs::temp_directory_path() / ("vga400-pictures-" + std::to_string(::getpid()));
    ScratchFolder() { fs::create_directories(path); }
    ~ScratchFolder() {
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, which in a destructor
        // would end the process.
        fs::remove_all(path, ignored);
    }
};

const fs::path& scratch_folder() {
    static const ScratchFolder folder;
    return folder.path;
}

// Low byte first: 300 is stored as 2Ch 01h. Both bytes must already exist.
void put16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::string write_scratch_file(const std::string& name, const Bytes& bytes) {
    fs::path path = scratch_folder() / name;
    // A second write under the same name replaces the first file, so a test must load one before
    // writing the next.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

Bytes pcx_header_bytes(std::int16_t x2, std::int16_t y2) {
    Bytes header(128, 0);
    header[0] = 0x0A;  // manufacturer
    header[1] = 5;     // version
    header[2] = 1;     // run-length coded
    header[3] = 8;     // bits a pixel
    put16(header, 8, static_cast<std::uint16_t>(x2));
    put16(header, 10, static_cast<std::uint16_t>(y2));
    header[65] = 1;  // planes
    put16(header, 66, static_cast<std::uint16_t>(x2 + 1));
    return header;
}

Bytes pcx_palette_tail(std::uint8_t value) {
    Bytes tail{0x0C};
    return tail += repeat(768, value);
}

// count must be 0 to 63; 64 would vanish into the C0h bits and give a run of 0.
Bytes pcx_run(std::uint8_t count, std::uint8_t value) { return {static_cast<std::uint8_t>(0xC0 | count), value}; }

Bytes pcx_row(int width, std::uint8_t value) {
    Bytes codes;
    // 320 gives five runs of 63 and one of 5; a multiple of 63 leaves no remainder code.
    for (; width >= 63; width -= 63) codes += pcx_run(63, value);
    if (width > 0) codes += pcx_run(static_cast<std::uint8_t>(width), value);
    return codes;
}

Bytes cel_bytes(std::uint16_t width, std::uint16_t height, const Bytes& palette, const Bytes& pixels,
                std::uint8_t filler) {
    // The palette starts at 32 and, when it has 768 bytes, the pixels start at 800.
    Bytes bytes(32, filler);
    put16(bytes, 2, width);
    put16(bytes, 4, height);
    bytes += palette;
    return bytes += pixels;
}

Bytes& operator+=(Bytes& bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

Bytes repeat(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

}  // namespace vga400::test
