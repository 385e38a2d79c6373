/*
 * Loads an 8-bit indexed PNG through libpng into a Frame, one byte a pixel. The read struct is
 * freed on each way out, while the file handle closes itself. Other colour types and libpng errors
 * give an empty result.
 */
#include "tests/support/png_read.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace vga400::test {

std::optional<Frame> read_png(const std::string& path, std::array<std::uint8_t, 768>* palette8) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back here, so failures in the calls below end in this
    // branch. When info is null, setjmp is not reached, so a null png is not used.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return std::nullopt;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // One index byte a pixel is what lets a row fill exactly width bytes of the frame.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    Frame frame;
    frame.width = static_cast<int>(png_get_image_width(png, info));
    frame.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    // A PNG palette may hold fewer than 256 entries; those past count are left as they were.
    for (int i = 0; i < count && i < 256; ++i) {
        frame.palette[i * 3 + 0] = colours[i].red >> 2;
        frame.palette[i * 3 + 1] = colours[i].green >> 2;
        frame.palette[i * 3 + 2] = colours[i].blue >> 2;
        if (palette8) {
            (*palette8)[i * 3 + 0] = colours[i].red;
            (*palette8)[i * 3 + 1] = colours[i].green;
            (*palette8)[i * 3 + 2] = colours[i].blue;
        }
    }
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y)
        png_read_row(png, frame.pixels.data() + static_cast<std::size_t>(y) * frame.width, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return frame;
}

}  // namespace vga400::test
