// mkhangul: makes the Hangul font file from the syllables of a .hex font.
//
//   mkhangul UNIFONT.hex OUT.fnt            write the font, then print its figures
//   mkhangul --measure UNIFONT.hex IN.fnt   print the figures of an existing font
//   mkhangul --sheet UNIFONT.hex IN.fnt OUT.png [TEXT]
//                                           draw the KS X 1001 syllables (or the
//                                           text's) from the font, with the source's below

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "font_file.h"
#include "generate.h"
#include "ks_x_1001.h"
#include "legibility.h"
#include "measure.h"
#include "sheet.h"
#include "unifont_hex.h"

namespace {

using namespace hangul_font;

// The figures of the font that the per-pixel derivation made before, for comparison.
constexpr Measurement per_pixel_font{166, 1472, 3.06, 82.0, 84.4};

void print_measurement(const Measurement& m) {
    // The 100.0 comes first so that the expression is computed in floating point and keeps the
    // fraction that is printed.
    const auto percent = [](int count) { return 100.0 * count / syllable_count; };
    std::printf("%-46s %16s %16s\n", "", "this font", "per-pixel font");
    std::printf("%-46s %16d %16d\n", "KS X 1001 syllables that read as another:", m.frequent_read_as_another,
                per_pixel_font.frequent_read_as_another);
    std::printf("%-46s %7d (%5.2f %%) %7d (%5.2f %%)\n", "all syllables that read as another:", m.read_as_another,
                percent(m.read_as_another), per_pixel_font.read_as_another, percent(per_pixel_font.read_as_another));
    std::printf("%-46s %16.3f %16.2f\n", "mean wrong pixels per syllable:", m.mean_wrong_pixels,
                per_pixel_font.mean_wrong_pixels);
    // The 14-wide number, the space and the percent sign together fill the same 16 columns as a
    // plain figure.
    std::printf("%-46s %14.2f %% %14.1f %%\n", "exactly matching:", m.exact_percent, per_pixel_font.exact_percent);
    std::printf("%-46s %14.2f %% %14.1f %%\n", "within 4 pixels:", m.within4_percent, per_pixel_font.within4_percent);
}

// Gives the exit status for a wrong command line, which main returns as it is; failures during a
// run give 1 instead.
int usage() {
    std::fprintf(stderr,
                 "usage: mkhangul UNIFONT.hex OUT.fnt\n"
                 "       mkhangul --measure UNIFONT.hex FONT.fnt\n"
                 "       mkhangul --sheet UNIFONT.hex FONT.fnt OUT.png [TEXT]\n");
    return 2;
}

std::optional<JamoFont> read_font(const std::string& path) {
    auto font = read_font_file(path);
    // One message covers an unreadable file and a file of the wrong size, since read_font_file
    // returns an empty result for both.
    if (!font) std::fprintf(stderr, "mkhangul: %s is not a Hangul font of %zu bytes\n", path.c_str(), font_file_size);
    return font;
}

// Turns one flag per syllable number into an ascending list of the numbers that are set: false,
// true, true gives 1 and 2.
std::vector<int> members(const std::vector<bool>& set) {
    std::vector<int> numbers;
    for (int n = 0; n < static_cast<int>(set.size()); ++n)
        if (set[n]) numbers.push_back(n);
    return numbers;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The count is tested before args[0] is read, so an empty command line is never indexed and
    // ends in the usage text.
    const bool measure_only = args.size() == 3 && args[0] == "--measure";
    const bool sheet = (args.size() == 4 || args.size() == 5) && args[0] == "--sheet";
    if (args.size() != 2 && !measure_only && !sheet) return usage();
    // Skips the option word: with --measure or --sheet the two paths are args[1] and args[2],
    // otherwise args[0] and args[1].
    const std::size_t first = measure_only || sheet ? 1 : 0;
    const std::string& hex_path = args[first];
    const std::string& font_path = args[first + 1];

    std::string error;
    const auto targets = read_syllable_bitmaps(hex_path, error);
    if (!targets) {
        std::fprintf(stderr, "mkhangul: %s\n", error.c_str());
        return 1;
    }
    const std::vector<bool> frequent = ks_x_1001_syllables();
    // A successful call returns a flag for every syllable, so an empty vector can only mean that
    // the converter did not open.
    if (frequent.empty()) {
        std::fprintf(stderr, "mkhangul: the system cannot convert from EUC-KR\n");
        return 1;
    }

    // The sheet needs no legibility, so it branches off before the comparison of all pairs of
    // targets that the other two modes pay for.
    if (sheet) {
        const auto font = read_font(font_path);
        if (!font) return 1;
        // The default list is converted to the result type of syllables_of_text, so the check
        // below can fail only for a text given on the command line.
        auto syllables = args.size() == 5 ? syllables_of_text(args[4]) : members(frequent);
        if (!syllables) {
            std::fprintf(stderr, "mkhangul: the text is not UTF-8\n");
            return 1;
        }
        if (!write_sheet(args[3], *font, *targets, *syllables)) {
            std::fprintf(stderr, "mkhangul: cannot write %s\n", args[3].c_str());
            return 1;
        }
        return 0;
    }

    // Built once from the targets and then used by both the search and the measurement.
    const Legibility legibility(*targets);
    if (measure_only) {
        const auto font = read_font(font_path);
        if (!font) return 1;
        print_measurement(measure(*font, *targets, legibility, frequent));
        return 0;
    }

    const JamoFont font = make_jamo_font(*targets, legibility, frequent);
    // The font is written before it is measured, so a failed write ends the run with status 1 and
    // prints no figures.
    if (!write_font_file(font_path, font)) {
        std::fprintf(stderr, "mkhangul: cannot write %s\n", font_path.c_str());
        return 1;
    }
    // Measures the font still in memory, which holds the same rows as the file image just written.
    print_measurement(measure(font, *targets, legibility, frequent));
    return 0;
}
