/*
 * Collects the decompressed data chunk by chunk until gzread returns zero at the end or a negative
 * count on an error.
 */
#include "file_bytes.h"

#include <zlib.h>

#include <stdexcept>

std::vector<std::uint8_t> read_gzip_file_bytes(const std::string& path) {
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr) throw std::runtime_error("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    int count = 0;
    while ((count = gzread(in, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + count);
    gzclose(in);
    // Checked after gzclose, so the handle is already released when this throws.
    if (count < 0) throw std::runtime_error("cannot decompress " + path);
    return bytes;
}
