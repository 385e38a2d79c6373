/*
 * Replaces a file's content with the given bytes.
 */
#include "byte_file.h"

#include <fstream>
#include <stdexcept>

namespace vga400::pictures {

void write_byte_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so the test below also catches errors that appear only then.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace vga400::pictures
