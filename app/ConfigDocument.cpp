/*
 * Turns the configuration text into a Root, judges its values and applies them. ParseRoot refuses
 * text of the wrong shape, CheckRanges refuses numbers out of bounds, HasAllTiers tells whether
 * both tier lists are long enough, and ApplyConfig writes to T and the features. None of them
 * calls another, so the caller has to run the checks before applying. A member the document lacks
 * stays an empty optional through all of these steps.
 */
#include "app/ConfigDocument.h"

#include <cmath>
#include <type_traits>

#include <spdlog/spdlog.h>

#include "app/Feature.h"
#include "app/T.h"
#include "bridge/JsonFields.h"

namespace gp {

using jsonfields::ObjectReader;

namespace {

constexpr std::size_t kMaxListEntries = 64;

// A missing object leaves both values unset. A malformed one fails the parent, and the failure
// climbs by hand from reader to reader: {"initial": "2"} fails this reader, then itemconfig's,
// then the root's, and ParseRoot gives nullopt.
void ReadStock(ObjectReader& parent, std::string_view name, std::optional<int>& initial, std::optional<int>& interval) {
    const nlohmann::json* m = parent.Object(name);
    if (!m) return;
    ObjectReader r(*m, parent.What());
    r.Int("initial", initial);
    r.Int("interval", interval);
    if (!r.Ok()) parent.Fail(fmt::format("itemconfig.{} is not well formed", name));
}

void ReadRedPacket(ObjectReader& root, RedPacketConfig& out) {
    const nlohmann::json* m = root.Object("redPacketConfig");
    if (!m) return;
    ObjectReader r(*m, root.What());
    r.Int("starBlastInterval", out.starBlastInterval);
    r.Int("firstReward", out.firstReward);
    if (const nlohmann::json* list = r.Array("withdrawalConfig", kMaxListEntries)) {
        for (const auto& entry : *list) {
            auto v = jsonfields::AsInt(entry);
            if (!v) {
                r.Fail("withdrawalConfig holds an entry that is not an integer");
                // Entries already pushed stay in the list; that does no harm, because the failure
                // makes ParseRoot drop the whole Root.
                break;
            }
            out.withdrawalConfig.push_back(*v);
        }
    }
    if (const nlohmann::json* list = r.Array("rewardConfig", kMaxListEntries)) {
        for (const auto& entry : *list) {
            // An entry may be partial: {"upper": 2} is kept with lower and rewardLimit unset and
            // still takes its place in the list.
            ObjectReader item(entry, root.What());
            RewardConfigItem config;
            item.Float("upper", config.upper);
            item.Float("lower", config.lower);
            item.Float("rewardLimit", config.rewardLimit);
            if (!item.Ok()) {
                r.Fail("rewardConfig holds an entry that is not well formed");
                break;
            }
            out.rewardConfig.push_back(config);
        }
    }
    // Each ObjectReader knows only its own failures; without this line a bad list would go
    // unnoticed and be used half filled.
    if (!r.Ok()) root.Fail("redPacketConfig is not well formed");
}

}  // namespace

// The minimum itself is accepted: with a minimum of 30, 30 is taken, while 29 is logged and the
// field kept. The test does not rely on CheckRanges having run.
void TakeStockIfSet(const std::optional<int>& value, int& field, std::string_view name, int minimum) {
    if (!value) return;
    if (*value < minimum) {
        spdlog::warn("configuration: {} = {} is out of range; keeping {}", name, *value, field);
        return;
    }
    field = *value;
}

std::optional<Root> ParseRoot(std::string_view text) {
    auto doc = jsonfields::ParseDocument(text, kMaxConfigBytes, "configuration");
    if (!doc) return std::nullopt;
    ObjectReader r(*doc, "configuration");
    Root root;
    if (const nlohmann::json* m = r.Object("levelConfig")) {
        ObjectReader level(*m, "configuration");
        level.Int("p1", root.levelConfig.p1);
        level.Int("p2", root.levelConfig.p2);
        level.Int("p3", root.levelConfig.p3);
        if (!level.Ok()) r.Fail("levelConfig is not well formed");
    }
    ReadRedPacket(r, root.redPacketConfig);
    if (const nlohmann::json* m = r.Object("ad")) {
        ObjectReader ad(*m, "configuration");
        ad.Int("interstitial", root.ad.interstitial);
        if (!ad.Ok()) r.Fail("ad is not well formed");
    }
    if (const nlohmann::json* m = r.Object("itemconfig")) {
        ObjectReader items(*m, "configuration");
        ReadStock(items, "changecolor", root.itemconfig.changecolor.initial, root.itemconfig.changecolor.interval);
        ReadStock(items, "reset", root.itemconfig.reset.initial, root.itemconfig.reset.interval);
        ReadStock(items, "hammer", root.itemconfig.hammer.initial, root.itemconfig.hammer.interval);
        if (!items.Ok()) r.Fail("itemconfig is not well formed");
    }
    // Asked last, once every section has had its chance to fail the reader.
    if (!r.Finish()) return std::nullopt;
    return root;
}

namespace {
// Each configured value must lie near the range its default lives in (the default beside
// each cap): a document that pays far more than the game was tuned for is a mistake or an
// attack, never a tuning.
constexpr int kMaxFirstReward = 200;           // yuan; start red packet, default 66
constexpr float kMaxPacketAmount = 10;         // yuan; tier bounds, defaults 2/1, 0.1, 0.01, 0
constexpr float kMaxRewardLimit = 300;         // yuan of balance; tier thresholds, defaults 66, 90, 95, 99.9
constexpr int kMinWithdrawalTier = 10;         // yuan; withdrawal tiers, defaults 100, 150, 200, 300
constexpr int kMaxWithdrawalTier = 1000;
constexpr int kMaxScoreBase = 10'000;          // levelConfig.p1, default 775 (no rule reads it)
constexpr int kMaxScoreFactor = 1'000;         // levelConfig.p2, p3, defaults 25, 2 (no rule reads them)
constexpr int kMaxStarBlastInterval = 600;     // default 10 (no rule reads it)
constexpr int kMaxAdInterval = 10'000;         // ad.interstitial, default 200 (no rule reads it)
constexpr int kMaxStock = 20;                  // initial prop stock, default 2
constexpr int kMinRestock = 30;                // seconds; prop restock intervals, default 600
constexpr int kMaxRestock = 24 * 3600;

// Gathers the verdict of a whole pass: a bad value sets clean to false and nothing sets it back,
// yet the values after it are still checked, so one run logs them all. Value and bounds share the
// type V, so a float member needs float bounds such as 0.0f, or the call does not compile.
struct RangeCheck {
    bool clean = true;
    // An unset member passes, since applying it changes nothing.
    template <class V>
    void Keep(const std::optional<V>& value, std::string_view name, V lowest, V highest) {
        if (value) Keep(*value, name, lowest, highest);
    }
    template <class V>
    void Keep(V value, std::string_view name, V lowest, V highest) {
        bool ok = value >= lowest && value <= highest;
        // Only floating-point values can be NaN or infinite, so the test is compiled for them
        // alone.
        if constexpr (std::is_floating_point_v<V>) ok = ok && std::isfinite(value);
        if (ok) return;
        spdlog::warn("configuration: {} = {} is out of range [{}, {}]", name, value, lowest, highest);
        clean = false;
    }
};
}  // namespace

// Both bounds are inclusive: a firstReward of 200 passes and 201 fails.
bool CheckRanges(const Root& root) {
    RangeCheck c;
    c.Keep(root.levelConfig.p1, "levelConfig.p1", 0, kMaxScoreBase);
    c.Keep(root.levelConfig.p2, "levelConfig.p2", 0, kMaxScoreFactor);
    c.Keep(root.levelConfig.p3, "levelConfig.p3", 0, kMaxScoreFactor);
    const auto& red = root.redPacketConfig;
    c.Keep(red.starBlastInterval, "redPacketConfig.starBlastInterval", 1, kMaxStarBlastInterval);
    c.Keep(red.firstReward, "redPacketConfig.firstReward", 0, kMaxFirstReward);
    // Entries past the fourth are checked too, so one bad extra entry refuses the document.
    for (std::size_t i = 0; i < red.withdrawalConfig.size(); ++i) {
        c.Keep(red.withdrawalConfig[i], fmt::format("withdrawalConfig[{}]", i), kMinWithdrawalTier, kMaxWithdrawalTier);
    }
    for (std::size_t i = 0; i < red.rewardConfig.size(); ++i) {
        const RewardConfigItem& item = red.rewardConfig[i];
        std::string at = fmt::format("rewardConfig[{}]", i);
        c.Keep(item.upper, at + ".upper", 0.0f, kMaxPacketAmount);
        c.Keep(item.lower, at + ".lower", 0.0f, kMaxPacketAmount);
        c.Keep(item.rewardLimit, at + ".rewardLimit", 0.0f, kMaxRewardLimit);
        // Two values can each be in range and still be crossed: upper 0.1 with lower 2 passes the
        // checks above and is caught here. Equal bounds pass.
        if (item.upper && item.lower && *item.lower > *item.upper) {
            spdlog::warn("configuration: {} has lower {} above upper {}", at, *item.lower, *item.upper);
            c.clean = false;
        }
    }
    c.Keep(root.ad.interstitial, "ad.interstitial", 1, kMaxAdInterval);
    const auto& items = root.itemconfig;
    c.Keep(items.changecolor.initial, "itemconfig.changecolor.initial", 0, kMaxStock);
    c.Keep(items.reset.initial, "itemconfig.reset.initial", 0, kMaxStock);
    c.Keep(items.hammer.initial, "itemconfig.hammer.initial", 0, kMaxStock);
    // In seconds: 29 is refused, 86,400 (one day) is accepted.
    c.Keep(items.changecolor.interval, "itemconfig.changecolor.interval", kMinRestock, kMaxRestock);
    c.Keep(items.reset.interval, "itemconfig.reset.interval", kMinRestock, kMaxRestock);
    c.Keep(items.hammer.interval, "itemconfig.hammer.interval", kMinRestock, kMaxRestock);
    return c.clean;
}

// Counts entries only: longer lists pass, and members unset inside an entry are not looked at.
bool HasAllTiers(const Root& root) {
    return root.redPacketConfig.withdrawalConfig.size() >= kConfigTiers &&
           root.redPacketConfig.rewardConfig.size() >= kConfigTiers;
}

// Checks nothing itself; a Root that has not been through CheckRanges would put its numbers
// straight into T.
void ApplyConfig(const Root& root) {
    TakeIfSet(root.ad.interstitial, T.interstitial);
    ApplyFeatureConfigs(root);
}

}  // namespace gp
