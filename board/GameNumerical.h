// Score rules: the points of a removed star and the target of each level.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "board/rules/PropRules.h"

namespace gp {

struct GameNumerical {
    // Targets of levels 1 to 24; later levels follow 4000·L − 34000.
    static constexpr std::array<int, 24> scoreList{1000,  2200,  3600,  5200,  7000,  9000,  11100, 13300,
                                                   15600, 18000, 20500, 23100, 25800, 28600, 31500, 34500,
                                                   37600, 40800, 44100, 47500, 51000, 54600, 58300, 62100};

    // Points of the i-th star of one removal, counted from 1: 5, 15, 25, 35, 45, then 50.
    static constexpr int GetStarScore(int index) { return index < 6 ? 10 * index - 5 : 50; }

    static constexpr float GetFinishScore(int level) {
        if (level >= 1 && level <= static_cast<int>(scoreList.size())) {
            return static_cast<float>(scoreList[static_cast<std::size_t>(level - 1)]);
        }
        // In 64 bits: a stored level of any size must not overflow the formula.
        return static_cast<float>(std::int64_t{4000} * level - 34000);
    }

    // Bonus at the end of a board with `left` stars left (the rule lives with the board's rules).
    static constexpr int EndBonus(int left, bool special) { return rules::EndBonus(left, special); }

    // A running total as stored and shown: sums are made in 64 bits and held within int.
    static constexpr int ClampScore(std::int64_t score) {
        if (score < 0) return 0;
        if (score > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        return static_cast<int>(score);
    }
};

}  // namespace gp
