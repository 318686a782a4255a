// The configuration document: the game's tuning numbers fetched from the configured
// endpoint and cached in "StarData.txt" (the main menu's loader reads it).
//
// Members missing from a document stay unset here, so applying it leaves those values at
// their defaults; members the record does not declare are ignored; a member of the wrong
// type makes the whole text unreadable. The reader is a pure function (the fuzz target
// drives it); ApplyConfig is the one writer of the configurable values: T's own, and through
// each feature's applyConfig (app/Feature.h) the ones a feature keeps (the red-packet tiers
// and start gift, the withdrawal tiers, the board's scoring parameters, the props' stocks and
// restock lengths).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace gp {

inline constexpr std::size_t kMaxConfigBytes = 1024 * 1024;
// Applying a document reads this many entries of both lists.
inline constexpr std::size_t kConfigTiers = 4;

struct LevelConfig {
    std::optional<int> p1, p2, p3;
};

struct RewardConfigItem {
    std::optional<float> upper, lower, rewardLimit;
};

struct RedPacketConfig {
    std::optional<int> starBlastInterval;
    std::optional<int> firstReward;
    std::vector<int> withdrawalConfig;
    std::vector<RewardConfigItem> rewardConfig;
};

struct Ad {
    std::optional<int> interstitial;
};

struct Changecolor {
    std::optional<int> initial, interval;
};
struct Reset {
    std::optional<int> initial, interval;
};
struct Hammer {
    std::optional<int> initial, interval;
};

struct Itemconfig {
    Changecolor changecolor;
    Reset reset;
    Hammer hammer;
};

struct Root {
    LevelConfig levelConfig;
    RedPacketConfig redPacketConfig;
    Ad ad;
    Itemconfig itemconfig;
};

// nullopt (logged) when the text is not a readable document.
std::optional<Root> ParseRoot(std::string_view text);

// True when every value lies within its cap (each near the range of its default; lower
// bounds not above upper); each value outside is logged. A document that fails is refused
// as a whole: neither applied nor cached.
bool CheckRanges(const Root& root);
// Both lists hold the four entries the copy reads.
bool HasAllTiers(const Root& root);

// Copies the document's values into T, then hands it to every feature, in the loader's
// order; values the document lacks, list entries past its end included, leave the fields as
// they are.
void ApplyConfig(const Root& root);

// How a value is taken: only when the document has it.
template <class V>
void TakeIfSet(const std::optional<V>& value, V& field) {
    if (value) field = *value;
}
// The same for a prop stock or restock interval, never below `minimum`: other values would
// break the counters and the countdowns, so such a value is logged and the field kept.
void TakeStockIfSet(const std::optional<int>& value, int& field, std::string_view name, int minimum);

}  // namespace gp
