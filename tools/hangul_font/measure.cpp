#include "measure.h"

namespace hangul_font {

std::vector<int> wrong_pixels_per_syllable(const JamoFont& font, const SyllableBitmaps& targets) {
    std::vector<int> wrong(syllable_count);
    for (int n = 0; n < syllable_count; ++n) wrong[n] = wrong_pixels(compose(font, syllable_parts(n)), targets[n]);
    return wrong;
}

Measurement measure(const JamoFont& font, const SyllableBitmaps& targets, const Legibility& legibility,
                    const std::vector<bool>& frequent) {
    Measurement m{};
    long total = 0;
    int exact = 0;
    int within4 = 0;
    const auto wrong = wrong_pixels_per_syllable(font, targets);
    for (int n = 0; n < syllable_count; ++n) {
        total += wrong[n];
        exact += wrong[n] == 0;
        within4 += wrong[n] <= 4;
        if (legibility.reads_as_itself(compose(font, syllable_parts(n)), n)) continue;
        ++m.read_as_another;
        if (n < static_cast<int>(frequent.size()) && frequent[n]) ++m.frequent_read_as_another;
    }
    const double count = syllable_count;
    m.mean_wrong_pixels = total / count;
    m.exact_percent = 100.0 * exact / count;
    m.within4_percent = 100.0 * within4 / count;
    return m;
}

}  // namespace hangul_font
