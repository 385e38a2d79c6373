#pragma once

// Whether a composed syllable reads as itself: the source font's drawing of
// that syllable is strictly nearer to it (fewer differing pixels) than the
// drawing of any other syllable.

#include <array>
#include <cstdint>
#include <vector>

#include "glyph.h"
#include "unifont_hex.h"

namespace hangul_font {

class Legibility {
public:
    explicit Legibility(const SyllableBitmaps& targets);

    bool reads_as_itself(const Glyph& composed, int n) const;

    // The same for a glyph near its syllable; one too far from it to be
    // settled by the nearby syllables alone counts as reading as another.
    bool reads_as_itself_nearby(const Glyph& composed, int n) const;

private:
    struct Neighbour {
        int distance;
        int syllable;
    };

    using Packed = std::array<std::uint64_t, 4>;  // four rows a word
    static Packed pack(const Glyph& glyph);
    static int distance(const Packed& a, const Packed& b);
    bool nearer_than_neighbours(const Packed& glyph, int n, int own) const;

    std::vector<Packed> targets_;
    // The other syllables within near_distance of each, nearest first. A glyph
    // d pixels from syllable n can be as near to syllable m only when m lies
    // within 2d of n, so these lists settle every glyph with 2d <= near_distance.
    std::vector<std::vector<Neighbour>> neighbours_;
};

}  // namespace hangul_font
