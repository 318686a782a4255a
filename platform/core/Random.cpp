/*
 * Draws integers and reals from one engine, with a queue of scripted values in front of it. Both
 * Range calls take a queued value before they look at their bounds, so a script stays in step with
 * the calls even when a range is empty. Empty ranges and scripted draws leave the engine's
 * sequence where it was.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {

Random::Random(std::uint64_t seed) : engine_(seed) {}

// Restarts the engine only; scripted values still queued are returned first.
void Random::Seed(std::uint64_t seed) { engine_.seed(seed); }

bool Random::TakeScripted(double& value) {
    if (script_.empty()) {
        return false;
    }
    value = script_.front();
    script_.pop_front();
    return true;
}

int Random::Range(int minInclusive, int maxExclusive) {
    double scripted = 0;
    const bool forced = TakeScripted(scripted);
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    if (forced) {
        // In Range(0, 5) a scripted 7.9 floors to 7 and is clamped to 4, the last value the range
        // allows.
        const double clamped = std::clamp(std::floor(scripted), static_cast<double>(minInclusive),
                                          static_cast<double>(maxExclusive) - 1.0);
        return static_cast<int>(clamped);
    }
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // The limit is a multiple of span, so each remainder is equally common below it. With a span
    // of 10 the 64-bit maximum leaves remainder 5, and the top six draws are taken again.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw = 0;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    double scripted = 0;
    const bool forced = TakeScripted(scripted);
    // Written as a negation so that a NaN bound also returns here instead of reaching the clamp.
    if (!(maxInclusive > minInclusive)) {
        return minInclusive;
    }
    if (forced) {
        return static_cast<float>(std::clamp(scripted, static_cast<double>(minInclusive),
                                             static_cast<double>(maxInclusive)));
    }
    // 53 random bits over 2^53 - 1 steps, so both 0 and 1 can come out.
    const double unit = static_cast<double>(engine_() >> 11) / static_cast<double>((1ULL << 53) - 1);
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit;
    // Rounding in the sum or in the narrowing to float must not carry the result past either
    // bound.
    return std::clamp(static_cast<float>(value), minInclusive, maxInclusive);
}

void Random::Script(const std::vector<double>& values) {
    script_.insert(script_.end(), values.begin(), values.end());
}

void Random::ScriptInts(const std::vector<int>& values) {
    script_.insert(script_.end(), values.begin(), values.end());
}

}  // namespace plat
