/*
 * Reads or writes a whole file in one call through binary streams, and turns a stream failure into
 * an exception that carries the path.
 */
#include "byte_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vga400 {

std::vector<std::uint8_t> read_file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return bytes;
}

void write_byte_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a failure as late as this still sets the state tested
    // next.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace vga400
