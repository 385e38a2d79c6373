#include "split.h"

#include <vector>

#include "common_pixels.h"
#include "majority.h"

namespace hangul_font {

namespace {

// Share of siblings (in percent) that must set a pixel for it to count as theirs in common.
constexpr int shared_by_nearly_all = 90;

int syllable_number(int initial, int medial, int final_) {
    return ((initial - 1) * medial_count + medial - 1) * final_count + final_;
}

// Each syllable without the pixels that belong to its final: the pixels
// that nearly all syllables with the same initial, vowel and some final share.
std::vector<Glyph> upper_parts(const SyllableBitmaps& targets) {
    std::vector<Glyph> upper = targets;
    for (int initial = 1; initial <= initial_count; ++initial)
        for (int medial = 1; medial <= medial_count; ++medial) {
            std::vector<Glyph> siblings;
            for (int final_ = 1; final_ < final_count; ++final_)
                siblings.push_back(targets[syllable_number(initial, medial, final_)]);
            const Glyph shared = common_pixels(siblings, shared_by_nearly_all);
            for (int final_ = 1; final_ < final_count; ++final_) {
                Glyph& glyph = upper[syllable_number(initial, medial, final_)];
                for (int row = 0; row < glyph_rows; ++row) glyph[row] &= shared[row];
            }
        }
    return upper;
}

// Vowel glyphs of the sets that follow most initials (1 and 3): what nearly
// all syllables of the glyph share. Sets 0 and 2, used only after ㄱ and ㅋ,
// start as copies of them.
void guess_vowels(JamoFont& font, const std::vector<Glyph>& upper) {
    std::vector<std::vector<Glyph>> users(medial_sets * medial_glyphs);
    for (int n = 0; n < syllable_count; ++n) {
        const auto parts = syllable_parts(n);
        users[parts.medial_set * medial_glyphs + parts.medial].push_back(upper[n]);
    }
    for (int medial = 1; medial <= medial_count; ++medial)
        for (const int set : {1, 3}) {
            font.mid[set][medial] = common_pixels(users[set * medial_glyphs + medial], shared_by_nearly_all);
            font.mid[set - 1][medial] = font.mid[set][medial];
        }
}

}  // namespace

JamoFont split_from_siblings(const SyllableBitmaps& targets) {
    JamoFont font;
    const std::vector<Glyph> upper = upper_parts(targets);
    guess_vowels(font, upper);

    std::vector<Glyph> covered(syllable_count);
    for (int n = 0; n < syllable_count; ++n) covered[n] = part_glyph(font, syllable_parts(n), Part::medial);
    choose_by_majority(font, Part::initial, upper, covered);

    std::vector<Glyph> lower(syllable_count);
    for (int n = 0; n < syllable_count; ++n)
        for (int row = 0; row < glyph_rows; ++row)
            lower[n][row] = static_cast<std::uint16_t>(targets[n][row] & ~upper[n][row]);
    choose_by_majority(font, Part::final_, lower, std::vector<Glyph>(syllable_count));
    return font;
}

}  // namespace hangul_font
