/*
 * Checks the lookup tables and set rules that turn a two-byte Johab code into three glyph indexes
 * and three set numbers. Worked syllables go through the full decoding, a sweep covers every
 * combination of jamo, and the remaining tests call the tables and set functions directly with
 * expected values written out by hand. The helpers in johab_syllable.h build the codes and chain
 * the same tables, so a wrong table entry can fail several tests at once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>

#include "johab_syllable.h"

namespace {

struct WorkedSyllable {
    const char* name;
    std::uint16_t code;
    johab::Fields fields;
    johab::Selection selection;  // t3 only counts with a final
};

// Lets GoogleTest print a failing parameter by its name.
std::ostream& operator<<(std::ostream& out, const WorkedSyllable& s) { return out << s.name; }

class WorkedSyllables : public testing::TestWithParam<WorkedSyllable> {};

TEST_P(WorkedSyllables, DecodeToTheirGlyphIndexesAndSets) {
    const auto& s = GetParam();
    // For 9365h the first byte 93h gives cho 4 and the high part 3 x 8 = 24 of jung; the second
    // byte 65h adds 3, making 27, and leaves jong 5.
    const auto fields = johab::fields_of(s.code);
    EXPECT_EQ(fields.cho, s.fields.cho);
    EXPECT_EQ(fields.jung, s.fields.jung);
    EXPECT_EQ(fields.jong, s.fields.jong);

    const auto sel = johab::select(fields);
    EXPECT_EQ(sel.h1, s.selection.h1);
    EXPECT_EQ(sel.h2, s.selection.h2);
    EXPECT_EQ(sel.h3, s.selection.h3);
    EXPECT_EQ(sel.t1, s.selection.t1);
    EXPECT_EQ(sel.t2, s.selection.t2);
    // final_set looks at the vowel alone and so gives a number even when no final is drawn: "i"
    // has vowel 21 and gets set 1, while its row holds 0. Comparing without this condition would
    // fail there.
    if (sel.h3 != 0) {
        EXPECT_EQ(sel.t3, s.selection.t3);
    }
}

INSTANTIATE_TEST_SUITE_P(HangulTables, WorkedSyllables,
                         testing::Values(WorkedSyllable{"i", 0xB7A1, {13, 29, 1}, {12, 21, 0, 0, 1, 0}},
                                         WorkedSyllable{"neun", 0x9365, {4, 27, 5}, {3, 19, 4, 6, 3, 3}},
                                         WorkedSyllable{"ba", 0xA461, {9, 3, 1}, {8, 1, 0, 0, 1, 0}},
                                         WorkedSyllable{"bo", 0xA5A1, {9, 13, 1}, {8, 9, 0, 1, 1, 0}},
                                         WorkedSyllable{"gak", 0x8862, {2, 3, 2}, {1, 1, 1, 5, 2, 0}},
                                         WorkedSyllable{"ki", 0xC7A1, {17, 29, 1}, {16, 21, 0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The font tool numbers glyphs in Unicode's jamo order (initial L + 1, vowel
// V + 1, final T); the Johab fields of each syllable must map to the same.
TEST(HangulTables, JohabFieldsOfEverySyllableGiveUnicodeJamoOrder) {
    for (int L = 0; L < 19; ++L)
        for (int V = 0; V < 21; ++V)
            for (int T = 0; T < 28; ++T) {
                // Finals skip the field value 18: T = 16 becomes 17 but T = 17 becomes 19, and the
                // table has to close that gap again. ASSERT stops at the first mismatch instead of
                // reporting up to 11172 of them.
                const auto sel = johab::select(johab::fields_of(johab::code_of(L, V, T)));
                ASSERT_EQ(sel.h1, L + 1) << L << ' ' << V << ' ' << T;
                ASSERT_EQ(sel.h2, V + 1) << L << ' ' << V << ' ' << T;
                ASSERT_EQ(sel.h3, T) << L << ' ' << V << ' ' << T;
            }
}

TEST(HangulTables, FieldValuesOutsideTheJamoMapToAbsent) {
    // A field has five bits, so each table is indexed by 0 to 31. The 13 values here and the 19
    // initials in 2..20 make up all 32, so together with the sweep above no entry goes unchecked.
    for (const int fill_or_unused : {0, 1, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31})
        EXPECT_EQ(hantable[0][fill_or_unused], 0) << fill_or_unused;
    for (const int fill_or_unused : {0, 1, 2, 8, 9, 16, 17, 24, 25, 30, 31})
        EXPECT_EQ(hantable[1][fill_or_unused], 0) << fill_or_unused;
    // Value 1 is the code for "no final", the one listed here that real syllables use.
    for (const int fill_or_unused : {0, 1, 18, 30, 31}) EXPECT_EQ(hantable[2][fill_or_unused], 0) << fill_or_unused;
}

// The vowel's set follows the initial's glyph index: none, ㄱ (1) and ㅋ (16)
// take sets 0/2, every other initial 1/3; a final adds 2.
TEST(HangulTables, MedialSetFollowsInitialAndFinal) {
    struct Case {
        int h1;
        int set_without_final;
        int set_with_final;
    };
    // 15 and 17 sit on either side of 16, so a range test in place of an exact match would be
    // noticed.
    for (const Case c : {Case{0, 0, 2}, Case{1, 0, 2}, Case{16, 0, 2}, Case{2, 1, 3}, Case{15, 1, 3}, Case{17, 1, 3},
                         Case{19, 1, 3}}) {
        EXPECT_EQ(medial_set(c.h1, 0), c.set_without_final) << c.h1;
        EXPECT_EQ(medial_set(c.h1, 27), c.set_with_final) << c.h1;
    }
}

// The same tables read the other way round: the vowels that each set serves.
TEST(HangulTables, InitialAndFinalSetsGroupTheVowelsByShape) {
    struct Group {
        std::initializer_list<int> vowels;
        int without_final;
        int with_final;
        int final_set;
    };
    // Vowels are glyph indexes, V + 1, and each of 1 to 21 appears in exactly one row. Rows with
    // equal initial sets stay apart because their final sets differ, as with 10, 11 and 12.
    const Group groups[] = {
        {{1, 3}, 0, 5, 0}, {{2, 4, 6, 8}, 0, 5, 2}, {{5, 7, 21}, 0, 5, 1}, {{9, 13, 19}, 1, 6, 3}, {{14, 18}, 2, 6, 3},
        {{10}, 3, 7, 0},   {{11}, 3, 7, 2},         {{12, 20}, 3, 7, 1},   {{15, 17}, 4, 7, 1},    {{16}, 4, 7, 2},
    };
    for (const Group& g : groups)
        for (const int v : g.vowels) {
            EXPECT_EQ(initial_set(v, 0), g.without_final) << v;
            // Final 1 stands for a syllable with a final: vowel 19 moves from set 1 to set 6, as
            // in "neun" above.
            EXPECT_EQ(initial_set(v, 1), g.with_final) << v;
            EXPECT_EQ(final_set(v), g.final_set) << v;
        }
    // An absent vowel must still give valid set numbers; it gets those of vowels 1 and 3.
    EXPECT_EQ(initial_set(0, 0), 0);
    EXPECT_EQ(initial_set(0, 1), 5);
    EXPECT_EQ(final_set(0), 0);
}

}  // namespace
