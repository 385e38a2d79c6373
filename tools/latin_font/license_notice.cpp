#include "license_notice.h"

#include <filesystem>
#include <vector>

#include "byte_file.h"
#include "file_bytes.h"

namespace {

std::string as_text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

std::string license_notice(std::span<const std::string> font_names, const std::string& copyright_dir) {
    std::string text = "Glyphs from the console fonts of Debian's console-setup-linux package (";
    // The separator goes before every name but the first, so two names give "a, b" and one name
    // gives no comma.
    for (std::size_t i = 0; i < font_names.size(); ++i) text += (i == 0 ? "" : ", ") + font_names[i];
    text += "), arranged in the PC code page 437 layout; the few glyphs that none of them has drawn for this font.\n\n";

    const std::filesystem::path dir(copyright_dir);
    text += as_text(vga400::read_file_bytes((dir / "copyright").string()));
    const std::filesystem::path font_notice = dir / "copyright.fonts.gz";
    if (std::filesystem::exists(font_notice)) {
        text += "\n\n--- copyright.fonts ---\n\n";
        text += as_text(read_gzip_file_bytes(font_notice.string()));
    }
    return text;
}
