/*
 * Picks one whole drawing for each glyph slot by trying candidates slot by slot. The starting font
 * takes the most frequent drawing of each used slot; the constructor then gathers the syllables
 * and candidates of the slots and records where the source's parts already touch. Each step holds
 * the other slots fixed, composes what they cover in the slot's syllables, and prices the
 * candidates against that. The font is changed in place, while the search object stays constant
 * and only refers to the targets, legibility and costs, which must outlive it.
 */
#include "drawing_search.h"

#include <algorithm>
#include <limits>
#include <map>

#include "slots.h"

namespace hangul_font {

namespace {

// The most frequent drawings of a glyph that are also tried moved.
constexpr int moved_drawings = 6;

Part part_of_slot(int slot) {
    if (slot < initial_slots) return Part::initial;
    return slot < initial_slots + medial_slots ? Part::medial : Part::final_;
}

const Glyph& drawing(const PartDrawings& drawings, int n, Part part) { return drawings[n][static_cast<int>(part)]; }

// The vowels first, then the finals, then the initials: the vowels sit
// between the other two, so they move first to make room.
std::vector<int> search_order() {
    std::vector<int> order;
    for (int slot = initial_slots; slot < slot_count; ++slot) order.push_back(slot);
    for (int slot = 0; slot < initial_slots; ++slot) order.push_back(slot);
    return order;
}

// The slots of the same jamo in the other sets of its part.
std::vector<int> same_jamo_slots(int slot) {
    const auto [first, glyphs, sets] = slot < initial_slots ? std::array{0, initial_glyphs, initial_sets}
                                       : slot < initial_slots + medial_slots
                                           ? std::array{initial_slots, medial_glyphs, medial_sets}
                                           : std::array{initial_slots + medial_slots, final_glyphs, final_sets};
    std::vector<int> slots;
    for (int set = 0; set < sets; ++set) {
        // The remainder is the jamo's index within its set. With 20 initials a set, slot 45 has
        // index 5, so its siblings are 5, 25, 65 and so on.
        const int other = first + set * glyphs + (slot - first) % glyphs;
        if (other != slot) slots.push_back(other);
    }
    return slots;
}

// Positive rows move the glyph down and positive columns move it right. Pixels pushed over an edge
// are lost, and rows without a source row stay blank.
Glyph moved(const Glyph& glyph, int rows, int columns) {
    Glyph result{};
    for (int row = 0; row < glyph_rows; ++row) {
        const int from = row - rows;
        if (from < 0 || from >= glyph_rows) continue;
        const std::uint16_t line = glyph[from];
        result[row] = static_cast<std::uint16_t>(columns >= 0 ? line >> columns : line << -columns);
    }
    return result;
}

// The distinct drawings of the slot's jamo in its syllables, most frequent first.
std::vector<Glyph> drawings_of_slot(const std::vector<int>& users, const PartDrawings& drawings, Part part) {
    std::map<Glyph, int> counts;
    for (const int n : users) ++counts[drawing(drawings, n, part)];
    std::vector<std::pair<Glyph, int>> ranked(counts.begin(), counts.end());
    // The map yields the drawings in Glyph order and the stable sort keeps that order among equal
    // counts, so ties are settled the same way on every run.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<Glyph> result;
    for (const auto& ranked_drawing : ranked) result.push_back(ranked_drawing.first);
    return result;
}

// The drawings of the slot's jamo in its own syllables, then those in the
// syllables of its other sets, then the most frequent of its own moved.
std::vector<Glyph> candidates_of_slot(int slot, const std::vector<std::vector<int>>& users,
                                      const PartDrawings& drawings) {
    const Part part = part_of_slot(slot);
    std::vector<Glyph> candidates = drawings_of_slot(users[slot], drawings, part);
    const int own = static_cast<int>(candidates.size());
    for (const int sibling : same_jamo_slots(slot))
        for (const Glyph& glyph : drawings_of_slot(users[sibling], drawings, part))
            if (std::find(candidates.begin(), candidates.end(), glyph) == candidates.end()) candidates.push_back(glyph);
    // own was counted before the siblings were appended, so only the slot's own drawings are
    // moved. They are sorted by frequency, and 6 of them add at most 24 candidates.
    const int to_move = std::min(moved_drawings, own);
    for (int i = 0; i < to_move; ++i)
        for (const auto& [rows, columns] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
            const Glyph shifted = moved(candidates[i], rows, columns);
            if (std::find(candidates.begin(), candidates.end(), shifted) == candidates.end())
                candidates.push_back(shifted);
        }
    return candidates;
}

}  // namespace

JamoFont most_frequent_drawings(const PartDrawings& drawings) {
    JamoFont font;
    const SlotUsage usage = slot_usage();
    for (int slot = 0; slot < slot_count; ++slot) {
        const auto& users = usage.syllables_of_slot[slot];
        // front() needs at least one drawing, which a slot with users has. A slot without users
        // keeps its blank glyph.
        if (!users.empty()) slot_glyph(font, slot) = drawings_of_slot(users, drawings, part_of_slot(slot)).front();
    }
    return font;
}

DrawingSearch::DrawingSearch(const PartDrawings& drawings, const SyllableBitmaps& targets, const Legibility& legibility,
                             const SyllableCosts& costs)
    : targets_(targets),
      legibility_(legibility),
      costs_(costs),
      users_(slot_usage().syllables_of_slot),
      candidates_(slot_count),
      touching_in_source_(syllable_count) {
    for (int n = 0; n < syllable_count; ++n)
        for (const Part part : all_parts) {
            const auto& parts = drawings[n];
            const int i = static_cast<int>(part);
            // The modulo picks the two parts other than i: for i = 1 they are 2 and 0. Growing the
            // part by one pixel makes adjacent pixels, diagonal ones included, count as touching.
            touching_in_source_[n][i] = meet(grown(parts[i]), parts[(i + 1) % 3] | parts[(i + 2) % 3]);
        }
    for (int slot = 0; slot < slot_count; ++slot)
        if (!users_[slot].empty()) candidates_[slot] = candidates_of_slot(slot, users_, drawings);
}

// Holds one glyph per user in the order of users_[slot], which cost() relies on to pair covers[i]
// with its syllable. The slot's own part is left out, so the result stays valid while only this
// slot's glyph changes.
std::vector<Glyph> DrawingSearch::covers(const JamoFont& font, int slot) const {
    std::vector<Glyph> result;
    for (const int n : users_[slot]) result.push_back(compose_without(font, syllable_parts(n), part_of_slot(slot)));
    return result;
}

long DrawingSearch::cost(int slot, const Glyph& glyph, const std::vector<Glyph>& covers, long limit) const {
    const auto& users = users_[slot];
    const int part = static_cast<int>(part_of_slot(slot));
    const Glyph around = grown(glyph);
    long sum = 0;
    // Stops once the sum reaches the limit. A result at or above the limit may therefore be
    // partial and only tells that the glyph is no better.
    for (std::size_t i = 0; i < users.size() && sum < limit; ++i) {
        const int n = users[i];
        const Glyph composed = glyph | covers[i];
        const int wrong = wrong_pixels(composed, targets_[n]);
        const int illegible = legibility_.reads_as_itself_nearby(composed, n) ? 0 : costs_.illegible;
        const bool crowded = !touching_in_source_[n][part] && meet(around, covers[i]);
        // With the costs set by make_jamo_font, a frequent syllable that is legible but crowded
        // and has 3 wrong pixels adds 8 * (3 + 0 + 32) = 280.
        sum += costs_.weight[n] * (wrong + illegible + (crowded ? costs_.crowded : 0));
    }
    return sum;
}

bool DrawingSearch::choose_whole_drawings(JamoFont& font, int rounds) const {
    bool any = false;
    for (int round = 0; round < rounds; ++round) {
        bool changed = false;
        for (const int slot : search_order()) {
            if (users_[slot].empty()) continue;
            const auto slot_covers = covers(font, slot);
            // This refers into the font itself, so a candidate kept here is already part of the
            // covers computed for later slots in the same round.
            Glyph& glyph = slot_glyph(font, slot);
            // The current glyph is priced without a limit to get its full cost. A candidate must
            // then be strictly cheaper, so ties keep the glyph in place and cannot make rounds
            // alternate between equal drawings.
            long best = cost(slot, glyph, slot_covers, std::numeric_limits<long>::max());
            for (const Glyph& candidate : candidates_[slot]) {
                const long sum = cost(slot, candidate, slot_covers, best);
                if (sum < best) {
                    best = sum;
                    glyph = candidate;
                    changed = true;
                }
            }
        }
        any = any || changed;
        if (!changed) break;
    }
    return any;
}

}  // namespace hangul_font
