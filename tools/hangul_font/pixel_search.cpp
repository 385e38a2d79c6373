#include "pixel_search.h"

#include <cstddef>
#include <utility>

namespace hangul_font {

namespace {

constexpr int max_passes = 3;

// The bits of one pixel position in every slot, with, kept up to date on
// every flip, the weighted wrong pixels and each slot's votes: the weight of
// the syllables that the slot alone decides (no other part of theirs sets
// the pixel), split by whether they want it set or clear.
class PixelProblem {
public:
    PixelProblem(const SlotUsage& usage, std::vector<char> wanted, const std::vector<int>& weights,
                 std::vector<char> bits)
        : usage_(usage),
          wanted_(std::move(wanted)),
          weights_(weights),
          bits_(std::move(bits)),
          votes_set_(slot_count, 0),
          votes_clear_(slot_count, 0) {
        for (int n = 0; n < syllable_count; ++n) count(n, +1);
    }

    int wrong() const { return wrong_; }
    const std::vector<char>& bits() const { return bits_; }
    bool used(int slot) const { return !usage_.syllables_of_slot[slot].empty(); }

    void flip(int slot) {
        const auto& users = usage_.syllables_of_slot[slot];
        for (const int n : users) count(n, -1);
        bits_[slot] ^= 1;
        for (const int n : users) count(n, +1);
        journal_.push_back(slot);
    }

    // Sets every bit but `fixed` to its majority until none changes. Each
    // change lowers the weighted wrong pixels or (clearing on a tie) keeps
    // them, and a bit is set only when that lowers them, so this ends.
    void follow_majority(int fixed) {
        for (bool changed = true; changed;) {
            changed = false;
            for (int slot = 0; slot < slot_count; ++slot) {
                if (slot == fixed) continue;
                const char best = votes_set_[slot] > votes_clear_[slot];
                if (best != bits_[slot]) {
                    flip(slot);
                    changed = true;
                }
            }
        }
    }

    std::size_t mark() const { return journal_.size(); }

    void undo_to(std::size_t mark) {
        while (journal_.size() > mark) {
            const int slot = journal_.back();
            flip(slot);
            journal_.pop_back();  // the undoing flip
            journal_.pop_back();  // the flip it undid
        }
    }

private:
    // Adds (+1) or removes (-1) syllable n's share of the wrong pixels and votes.
    void count(int n, int sign) {
        const auto& slots = usage_.slots_of_syllable[n];
        int set_bits = 0;
        for (const int slot : slots)
            if (slot != no_slot) set_bits += bits_[slot];
        const int weight = sign * weights_[n];
        if ((set_bits > 0) != (wanted_[n] != 0)) wrong_ += weight;
        for (const int slot : slots) {
            if (slot == no_slot || set_bits - bits_[slot] > 0) continue;
            (wanted_[n] ? votes_set_ : votes_clear_)[slot] += weight;
        }
    }

    const SlotUsage& usage_;
    std::vector<char> wanted_;
    const std::vector<int>& weights_;
    std::vector<char> bits_;
    std::vector<int> votes_set_;
    std::vector<int> votes_clear_;
    std::vector<int> journal_;
    int wrong_ = 0;
};

// Tries each single-bit change in turn; keeps those after which the other bits,
// following their majorities, give fewer weighted wrong pixels.
void search(PixelProblem& problem) {
    problem.follow_majority(no_slot);
    for (int pass = 0; pass < max_passes && problem.wrong() > 0; ++pass) {
        bool improved = false;
        for (int slot = 0; slot < slot_count; ++slot) {
            if (!problem.used(slot)) continue;
            const int before = problem.wrong();
            const auto mark = problem.mark();
            problem.flip(slot);
            problem.follow_majority(slot);
            problem.follow_majority(no_slot);
            if (problem.wrong() < before)
                improved = true;
            else
                problem.undo_to(mark);
        }
        if (!improved) break;
    }
}

}  // namespace

void search_pixel(JamoFont& font, const SyllableBitmaps& targets, const std::vector<int>& weights,
                  const SlotUsage& usage, int row, int column) {
    std::vector<char> wanted(syllable_count);
    for (int n = 0; n < syllable_count; ++n) wanted[n] = pixel(targets[n], row, column);
    std::vector<char> bits(slot_count);
    for (int slot = 0; slot < slot_count; ++slot) bits[slot] = pixel(slot_glyph(font, slot), row, column);

    PixelProblem problem(usage, std::move(wanted), weights, std::move(bits));
    search(problem);

    const auto mask = static_cast<std::uint16_t>(1u << (glyph_columns - 1 - column));
    for (int slot = 0; slot < slot_count; ++slot) {
        std::uint16_t& glyph_row = slot_glyph(font, slot)[row];
        glyph_row = problem.bits()[slot] ? glyph_row | mask : glyph_row & ~mask;
    }
}

void search_all_pixels(JamoFont& font, const SyllableBitmaps& targets, const std::vector<int>& weights) {
    const SlotUsage usage = slot_usage();
    for (int row = 0; row < glyph_rows; ++row)
        for (int column = 0; column < glyph_columns; ++column) search_pixel(font, targets, weights, usage, row, column);
}

}  // namespace hangul_font
