/*
 * Turns a balance into a tier and a tier into a random whole number of cents, and formats coins
 * and yuan for display; it keeps nothing between calls.
 */
#include "redpacket/HBAmount.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/core/Format.h"
#include "platform/core/Random.h"

namespace gp {

namespace {
// Float products such as 0.01f × 100 land a hair below the whole number they mean; a draw
// that close to the next cent counts as that cent.
constexpr float kCentSlack = 1e-4f;
}  // namespace

// Comparisons with NaN are false, so a NaN balance would fall through to tier 4; SafeBalance turns
// such a value into 0.
int HBTier(float balance, const HBTiers& tiers) {
    if (balance < tiers.limit[0] || balance < tiers.limit[1]) return 1;
    if (balance < tiers.limit[2]) return 2;
    if (balance < tiers.limit[3]) return 3;
    return 4;
}

float DrawHBAmount(float balance, const HBTiers& tiers, plat::Random& random) {
    auto i = static_cast<std::size_t>(HBTier(balance, tiers) - 1);
    float low = tiers.lower[i] * 100;
    float high = tiers.upper[i] * 100;
    if (!std::isfinite(low) || !std::isfinite(high)) {
        spdlog::warn("red-packet tier {} has bounds {} .. {}; nothing drawn", i + 1, tiers.lower[i], tiers.upper[i]);
        return 0;
    }
    if (high < low) std::swap(low, high);
    float x = random.Range(low, high);
    // Default tier 1 draws from 100 to 200; x = 150.7 is cut to 150 cents and gives 1.50 yuan.
    float cents = std::trunc(x + kCentSlack);
    return std::max(0.0f, cents * 0.01f);
}

float SafeBalance(float balance) {
    if (std::isfinite(balance)) return balance;
    spdlog::warn("red-packet balance is not a number ({}); read as 0", balance);
    return 0;
}

std::string CoinsAsYuan(int coins) {
    // The third decimal is rounded before it is cut: 1294 gives 0.129 and then 0.12, while 1299
    // gives 0.130 and then 0.13.
    std::string text = plat::text::Fixed(static_cast<double>(std::max(0, coins)) / 10000.0, 3);
    text.pop_back();
    return text;
}

std::string Money2(double yuan) { return plat::text::Fixed(std::max(0.0, yuan), 2); }

}  // namespace gp
