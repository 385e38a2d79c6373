/*
 * Reads whole files in binary mode, so that bytes arrive untranslated; the byte version copies the
 * text version's result and passes on its exception.
 */
#include "tests/support/files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vga400::test {

std::string read_file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> read_file_bytes(const std::string& path) {
    const std::string text = read_file_text(path);
    return {text.begin(), text.end()};
}

}  // namespace vga400::test
