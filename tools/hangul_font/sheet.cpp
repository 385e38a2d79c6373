#include "sheet.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/code_page_437.h"

namespace hangul_font {

namespace {

constexpr int scale = 2;  // screen pixels a glyph pixel
constexpr int cell = 18;  // glyph pixels a cell, with a margin
constexpr std::uint8_t paper = 255;
constexpr std::uint8_t ink = 0;
constexpr std::uint8_t source_ink = 140;

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height, paper) {}

    void draw(const Glyph& glyph, int x, int y, std::uint8_t shade) {
        for (int row = 0; row < glyph_rows; ++row)
            for (int column = 0; column < glyph_columns; ++column)
                if (pixel(glyph, row, column))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            pixels_[std::size_t(y + row * scale + dy) * width_ + x + column * scale + dx] = shade;
    }

    bool write_png(const std::string& path) const {
        const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
        if (!file) return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        if (info == nullptr || setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            return false;
        }
        png_init_io(png, file.get());
        png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height_; ++y)
            png_write_row(png, const_cast<png_bytep>(pixels_.data() + std::size_t(y) * width_));
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        return std::fflush(file.get()) == 0;
    }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace

std::optional<std::vector<int>> syllables_of_text(std::string_view text) {
    std::vector<int> syllables;
    while (!text.empty()) {
        const auto next = vga400::first_utf8_char(text);
        if (!next) return std::nullopt;
        const char32_t c = next->character;
        const bool hangul = c >= first_syllable && c < first_syllable + syllable_count;
        syllables.push_back(hangul ? static_cast<int>(c - first_syllable) : no_syllable);
        text.remove_prefix(next->length);
    }
    return syllables;
}

bool write_sheet(const std::string& path, const JamoFont& font, const SyllableBitmaps& targets,
                 const std::vector<int>& syllables) {
    const int count = static_cast<int>(syllables.size());
    const int lines = count == 0 ? 1 : (count + sheet_columns - 1) / sheet_columns;
    const int columns = std::min(count == 0 ? 1 : count, sheet_columns);
    const int step = cell * scale;
    Canvas canvas(columns * step, 2 * lines * step);
    for (int i = 0; i < count; ++i) {
        const int n = syllables[i];
        if (n == no_syllable) continue;
        const int x = i % sheet_columns * step + scale;
        const int y = 2 * (i / sheet_columns) * step + scale;
        canvas.draw(compose(font, syllable_parts(n)), x, y, ink);
        canvas.draw(targets[n], x, y + step, source_ink);
    }
    return canvas.write_png(path);
}

}  // namespace hangul_font
