// mklatin: makes the Latin font file (256 glyphs of 8x16 in code page 437 order)
// from the VGA console fonts, and optionally its licence file.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "byte_file.h"
#include "font_file.h"
#include "latin_font.h"
#include "license_notice.h"
#include "psf_font.h"

namespace {

// Used when the command line names no font. print_usage reads entries 0 and 1, so the list needs
// at least two, and the order is the order of preference.
const std::vector<std::string> default_fonts = {
    "/usr/share/consolefonts/FullGreek-VGA16.psf.gz",
    "/usr/share/consolefonts/Uni2-VGA16.psf.gz",
};
const std::string default_copyright_dir = "/usr/share/doc/console-setup-linux";

struct Options {
    std::string output;
    std::string license_output;  // empty: no licence file
    std::string copyright_dir = default_copyright_dir;
    std::vector<std::string> fonts;  // in order of preference
};

void print_usage() {
    std::fprintf(stderr,
                 "usage: mklatin [--license FILE] [--copyright-dir DIR] OUTPUT [FONT...]\n"
                 "  FONT: PSF console fonts of 8x16, most preferred first\n"
                 "        (default: %s %s)\n",
                 default_fonts[0].c_str(), default_fonts[1].c_str());
}

// Options may stand before, between or after the positional arguments. The first positional is the
// output and the rest are fonts. On false the caller prints the usage, and options may be partly
// filled.
bool parse_options(int argc, char** argv, Options& options) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given as the last argument has no value, so it falls through to the "-" test
        // and is rejected: "mklatin out --license" returns false.
        const bool has_value = i + 1 < argc;
        if (arg == "--license" && has_value)
            options.license_output = argv[++i];
        else if (arg == "--copyright-dir" && has_value)
            options.copyright_dir = argv[++i];
        else if (arg.starts_with("-"))
            return false;
        else
            positional.push_back(arg);
    }
    if (positional.empty()) return false;
    options.output = positional[0];
    options.fonts.assign(positional.begin() + 1, positional.end());
    if (options.fonts.empty()) options.fonts = default_fonts;
    return true;
}

void print_summary(const Options& options, const LatinFont& latin) {
    // One slot for each font plus a last one for hand-drawn glyphs, whose source equals the font
    // count. With two fonts the slots are 0, 1 and 2, and together they add up to 256.
    std::vector<int> counts(options.fonts.size() + 1, 0);
    for (std::size_t source : latin.source) ++counts[source];
    std::printf("mklatin: %s:", std::filesystem::path(options.output).filename().c_str());
    for (std::size_t i = 0; i < options.fonts.size(); ++i)
        std::printf(" %d from %s,", counts[i], std::filesystem::path(options.fonts[i]).filename().c_str());
    std::printf(" %d hand-drawn\n", counts.back());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Exit code 2 means a bad command line, 1 a failure while working.
    if (!parse_options(argc, argv, options)) {
        print_usage();
        return 2;
    }
    try {
        std::vector<PsfFont> fonts;
        std::vector<std::string> font_names;
        // All fonts are read and combined before anything is written, so a bad font or a missing
        // glyph leaves an existing output file as it was.
        for (const std::string& path : options.fonts) {
            fonts.push_back(read_psf_file(path));
            font_names.push_back(std::filesystem::path(path).filename().string());
        }
        const LatinFont latin = combine_latin_font(fonts);
        write_font_file(options.output, latin);
        if (!options.license_output.empty()) {
            const std::string notice = license_notice(font_names, options.copyright_dir);
            vga400::write_byte_file(options.license_output,
                                    std::span(reinterpret_cast<const std::uint8_t*>(notice.data()), notice.size()));
        }
        print_summary(options, latin);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mklatin: %s\n", error.what());
        return 1;
    }
    return 0;
}
