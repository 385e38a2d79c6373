/*
 * Makes one pass over the syllables, composing each from the jamo tables and comparing it with the
 * source drawing, then turns the integer tallies into a mean and percentages.
 */
#include "measure.h"

namespace hangul_font {

Measurement measure(const JamoFont& font, const SyllableBitmaps& targets, const Legibility& legibility,
                    const std::vector<bool>& frequent) {
    Measurement m{};
    long total = 0;
    int exact = 0;
    int within4 = 0;
    for (int n = 0; n < syllable_count; ++n) {
        const Glyph composed = compose(font, syllable_parts(n));
        const int wrong = wrong_pixels(composed, targets[n]);
        total += wrong;
        exact += wrong == 0;
        within4 += wrong <= 4;
        if (legibility.reads_as_itself(composed, n)) continue;
        ++m.read_as_another;
        // `frequent` may be shorter than the syllable list, even empty: syllables past its end
        // count as not frequent.
        if (n < static_cast<int>(frequent.size()) && frequent[n]) ++m.frequent_read_as_another;
    }
    // A double, so that the divisions below keep their fractions.
    const double count = syllable_count;
    m.mean_wrong_pixels = total / count;
    m.exact_percent = 100.0 * exact / count;
    m.within4_percent = 100.0 * within4 / count;
    return m;
}

}  // namespace hangul_font
