// mkhangul: makes the Hangul font file from the syllables of a .hex font.
//
//   mkhangul UNIFONT.hex OUT.fnt            write the font, then print its figures
//   mkhangul --measure UNIFONT.hex IN.fnt   print the figures of an existing font

#include <cstdio>
#include <string>

#include "font_file.h"
#include "generate.h"
#include "measure.h"
#include "unifont_hex.h"

namespace {

using namespace hangul_font;

void print_measurement(const Measurement& m) {
    std::printf("mean wrong pixels per syllable: %.3f\n", m.mean_wrong_pixels);
    std::printf("exactly matching: %.2f %%\n", m.exact_percent);
    std::printf("within 4 pixels: %.2f %%\n", m.within4_percent);
}

int usage() {
    std::fprintf(stderr, "usage: mkhangul [--measure] UNIFONT.hex FONT.fnt\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const bool measure_only = argc == 4 && std::string(argv[1]) == "--measure";
    if (argc != 3 && !measure_only) return usage();
    const std::string hex_path = argv[argc - 2];
    const std::string font_path = argv[argc - 1];

    std::string error;
    const auto targets = read_syllable_bitmaps(hex_path, error);
    if (!targets) {
        std::fprintf(stderr, "mkhangul: %s\n", error.c_str());
        return 1;
    }

    if (measure_only) {
        const auto font = read_font_file(font_path);
        if (!font) {
            std::fprintf(stderr, "mkhangul: %s is not a Hangul font of %zu bytes\n", font_path.c_str(), font_file_size);
            return 1;
        }
        print_measurement(measure(*font, *targets));
        return 0;
    }

    const JamoFont font = make_jamo_font(*targets);
    if (!write_font_file(font_path, font)) {
        std::fprintf(stderr, "mkhangul: cannot write %s\n", font_path.c_str());
        return 1;
    }
    print_measurement(measure(font, *targets));
    return 0;
}
