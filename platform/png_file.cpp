/*
 * Writes a frame as a palette PNG and cleans up when that fails. write_png opens the file, has
 * write_png_to drive libpng, then flushes and closes; a failure in any of these steps gives false.
 * libpng reports its errors by a long jump back into write_png_to.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>

namespace vga400 {
namespace {

// libpng's errors end the write through its jump buffer, without a word:
// the caller says what failed.
[[noreturn]] void on_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_png_warning(png_structp, png_const_charp) {}

// Writes the PNG into an open file; false on failure.
bool write_png_to(std::FILE* file, const Frame& frame) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 at first; a later libpng error lands here again with 1, so it must come
    // before the calls that write.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    // Full scale stays full scale: 63 becomes 252 | 3 = 255, and 32 becomes 128 | 2 = 130.
    for (int i = 0; i < 256; ++i)
        palette[i] = {widen6(frame.palette[i * 3]), widen6(frame.palette[i * 3 + 1]), widen6(frame.palette[i * 3 + 2])};
    png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y)
        png_write_row(png, const_cast<png_bytep>(frame.pixels.data() + static_cast<std::size_t>(y) * frame.width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const std::string& path, const Frame& frame) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // Cleared so that a failure which sets no errno does not report an older one; it ends up as
    // EIO.
    errno = 0;
    bool written = write_png_to(file, frame) && std::fflush(file) == 0;
    // Saved here because fclose and remove may change errno.
    int error = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) return true;
    std::remove(path.c_str());  // no picture cut short is left behind
    errno = error ? error : EIO;
    return false;
}

}  // namespace vga400
