// The game's one random source: integers in a half-open range, reals in a closed range.
//
// The generator is a 64-bit Mersenne Twister with our own range reduction, so a seed gives
// the same sequence on every platform and standard library.
// Tests can force outcomes: Script/ScriptInts queue values that the next calls return, in
// order, before the generator is asked again. Every Range call takes one queued value
// (including calls with an empty range); an integer call floors it, and either kind clamps
// it into the call's range.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace plat {

class Random {
public:
    explicit Random(std::uint64_t seed = kDefaultSeed);

    static constexpr std::uint64_t kDefaultSeed = 5489;

    void Seed(std::uint64_t seed);

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive], both ends reachable; minInclusive when
    // maxInclusive < minInclusive.
    float Range(float minInclusive, float maxInclusive);

    void Script(const std::vector<double>& values);
    void ScriptInts(const std::vector<int>& values);
    std::size_t ScriptedLeft() const { return script_.size(); }

private:
    bool TakeScripted(double& value);

    std::mt19937_64 engine_;
    std::deque<double> script_;
};

}  // namespace plat
