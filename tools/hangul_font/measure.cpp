#include "measure.h"

namespace hangul_font {

std::vector<int> wrong_pixels_per_syllable(const JamoFont& font, const SyllableBitmaps& targets) {
    std::vector<int> wrong(syllable_count);
    for (int n = 0; n < syllable_count; ++n) wrong[n] = wrong_pixels(compose(font, syllable_parts(n)), targets[n]);
    return wrong;
}

Measurement measure(const JamoFont& font, const SyllableBitmaps& targets) {
    long total = 0;
    int exact = 0;
    int within4 = 0;
    for (const int wrong : wrong_pixels_per_syllable(font, targets)) {
        total += wrong;
        exact += wrong == 0;
        within4 += wrong <= 4;
    }
    const double count = syllable_count;
    return {total / count, 100.0 * exact / count, 100.0 * within4 / count};
}

}  // namespace hangul_font
