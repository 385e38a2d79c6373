#pragma once

#include <span>
#include <string>

// The licence text that goes with the font file: a line of attribution naming the
// source fonts, then the package's copyright file and, if present, its font notice.
std::string license_notice(std::span<const std::string> font_names, const std::string& copyright_dir);
