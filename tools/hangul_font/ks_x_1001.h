#pragma once

// The 2350 syllables of KS X 1001, the ones that EUC-KR encodes: the
// frequent syllables of everyday text.

#include <vector>

namespace hangul_font {

inline constexpr int ks_x_1001_syllable_count = 2350;

// For each syllable number (from U+AC00), whether KS X 1001 has it; empty
// when the system cannot convert from EUC-KR.
std::vector<bool> ks_x_1001_syllables();

}  // namespace hangul_font
