/*
 * Judges whether a composed glyph is strictly nearer to its own syllable's target than to the
 * others, by counting differing pixels. The constructor compares each pair of targets once and
 * keeps the close ones in sorted lists. A glyph near its target is settled from its list alone;
 * for a farther one, reads_as_itself scans all targets while reads_as_itself_nearby gives up with
 * false.
 */
#include "legibility.h"

#include <algorithm>
#include <bit>

namespace hangul_font {

namespace {

constexpr int near_distance = 24;

}  // namespace

Legibility::Packed Legibility::pack(const Glyph& glyph) {
    Packed packed{};
    // Row 5, for example, goes to word 1, shifted left by 16.
    for (int row = 0; row < glyph_rows; ++row) packed[row / 4] |= std::uint64_t{glyph[row]} << (16 * (row % 4));
    return packed;
}

int Legibility::distance(const Packed& a, const Packed& b) {
    return std::popcount(a[0] ^ b[0]) + std::popcount(a[1] ^ b[1]) + std::popcount(a[2] ^ b[2]) +
           std::popcount(a[3] ^ b[3]);
}

Legibility::Legibility(const SyllableBitmaps& targets) : neighbours_(targets.size()) {
    for (const Glyph& target : targets) targets_.push_back(pack(target));
    const int count = static_cast<int>(targets_.size());
    for (int n = 0; n < count; ++n)
        for (int m = n + 1; m < count; ++m) {
            const int apart = distance(targets_[n], targets_[m]);
            if (apart > near_distance) continue;
            neighbours_[n].push_back({apart, m});
            neighbours_[m].push_back({apart, n});
        }
    for (auto& list : neighbours_)
        std::sort(list.begin(), list.end(), [](const Neighbour& a, const Neighbour& b) {
            return a.distance != b.distance ? a.distance < b.distance : a.syllable < b.syllable;
        });
}

bool Legibility::reads_as_itself(const Glyph& composed, int n) const {
    const Packed glyph = pack(composed);
    const int own = distance(glyph, targets_[n]);
    // The lists reach 24 pixels, so they settle glyphs up to 12 pixels from their own target.
    if (2 * own <= near_distance) return nearer_than_neighbours(glyph, n, own);
    const int count = static_cast<int>(targets_.size());
    for (int m = 0; m < count; ++m)
        if (m != n && distance(glyph, targets_[m]) <= own) return false;
    return true;
}

bool Legibility::reads_as_itself_nearby(const Glyph& composed, int n) const {
    const Packed glyph = pack(composed);
    const int own = distance(glyph, targets_[n]);
    return 2 * own <= near_distance && nearer_than_neighbours(glyph, n, own);
}

bool Legibility::nearer_than_neighbours(const Packed& glyph, int n, int own) const {
    for (const Neighbour& neighbour : neighbours_[n]) {
        // With own = 5, a neighbour 11 away from the target is at least 6 from the glyph and
        // cannot tie. The list is sorted, so the rest can be skipped too.
        if (neighbour.distance > 2 * own) break;
        if (distance(glyph, targets_[neighbour.syllable]) <= own) return false;
    }
    return true;
}

}  // namespace hangul_font
