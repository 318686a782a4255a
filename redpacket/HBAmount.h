// The red-packet amount draw and the money texts of the reward layer. Pure rules: no game
// state beyond what the caller passes, so tests can table them.
//
// Tiers by balance b: tier 1 while b < limit1 or b < limit2 (so with the defaults everything
// below 90 yuan), tier 2 below limit3, tier 3 below limit4, tier 4 from limit4 on. A draw
// takes x uniformly in [lower × 100, upper × 100] and pays trunc(x) × 0.01 yuan.
#pragma once

#include <string>

namespace plat {
class Random;
}

namespace gp {

// The defaults until the configuration document says otherwise.
struct HBTiers {
    float limit[4]{66, 90, 95, 99.9f};
    float upper[4]{2, 0.1f, 0.01f, 0};
    float lower[4]{1, 0.1f, 0.01f, 0};
};

// 1..4.
int HBTier(float balance, const HBTiers& tiers);
// The amount in yuan for a balance; never negative, whatever the tiers say.
float DrawHBAmount(float balance, const HBTiers& tiers, plat::Random& random);

// A stored balance that is not a finite number reads as 0 (logged).
float SafeBalance(float balance);

// Coins shown as yuan: coins / 10,000 formatted "0.000" with the last digit dropped
// (1234 → "0.12", 999 → "0.10").
std::string CoinsAsYuan(int coins);
// "0.00", and never below zero.
std::string Money2(double yuan);

}  // namespace gp
