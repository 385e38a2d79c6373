#include "ks_x_1001.h"

#include <gtest/gtest.h>

#include "syllable.h"

namespace {

using namespace hangul_font;

TEST(KsX1001, HasTheTwoThousandThreeHundredFiftyEverydaySyllables) {
    const auto member = ks_x_1001_syllables();
    ASSERT_EQ(member.size(), static_cast<std::size_t>(syllable_count));
    int count = 0;
    for (const bool m : member) count += m;
    EXPECT_EQ(count, ks_x_1001_syllable_count);
    struct Case {
        char32_t syllable;
        bool member;
    };
    // 가 and 힝 open and close its Hangul rows; 똠 and 힣 are famously not in it.
    for (const Case c : {Case{U'가', true}, Case{U'힝', true}, Case{U'원', true}, Case{U'똠', false},
                         Case{U'힣', false}, Case{U'갂', false}})
        EXPECT_EQ(member[c.syllable - first_syllable], c.member) << static_cast<unsigned>(c.syllable);
}

}  // namespace
