// The shared random source: ranges, determinism and scripted outcomes.
#include <array>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace plat {
namespace {

// Checks that Random repeats its sequence for a seed, keeps integers below the upper bound and
// reals within both bounds, and serves scripted values before generated ones. Every test makes its
// own generators with fixed seeds, so a run gives the same result each time.
TEST(Random, SameSeedSameSequence) {
    Random a(42);
    Random b(7);
    // The generator started from 7, so Seed must replace its whole state.
    b.Seed(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
    }
}

TEST(Random, IntegersFillTheHalfOpenRangeEvenly) {
    Random r(1);
    std::array<int, 5> counts{};
    for (int i = 0; i < 10'000; ++i) {
        const int v = r.Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        ++counts[static_cast<size_t>(v - 3)];
    }
    // 10,000 draws over five values average 2000 each, with a standard deviation of 40, so these
    // bounds are wide.
    for (const int c : counts) {
        EXPECT_GT(c, 1700);
        EXPECT_LT(c, 2300);
    }
    const int min = std::numeric_limits<int>::min();
    const int max = std::numeric_limits<int>::max();
    for (int i = 0; i < 100; ++i) {
        // The width of this range does not fit an int; subtracting the bounds as ints would
        // overflow.
        EXPECT_LT(r.Range(min, max), max);
    }
}

TEST(Random, EmptyRangesGiveTheMinimum) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.Range(2.5f, 1.0f), 2.5f);
}

TEST(Random, RealsStayInTheClosedRange) {
    Random r(3);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 10'000; ++i) {
        const float v = r.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(Random, ScriptedValuesComeFirstClampedAndLeaveTheGeneratorUntouched) {
    Random scripted(9);
    Random plain(9);
    // Both calls feed one queue, used up in the order 2, 10, -3, 0.5, 7.0, 1.9, whichever kind of
    // range asks.
    scripted.ScriptInts({2, 10, -3});
    scripted.Script({0.5, 7.0, 1.9});
    EXPECT_EQ(scripted.Range(0, 5), 2);
    EXPECT_EQ(scripted.Range(0, 5), 4);  // clamped to the top of the half-open range
    EXPECT_EQ(scripted.Range(0, 5), 0);
    EXPECT_EQ(scripted.Range(0.0f, 1.0f), 0.5f);
    EXPECT_EQ(scripted.Range(0.0f, 1.0f), 1.0f);
    EXPECT_EQ(scripted.Range(0, 5), 1) << "an integer range floors a real";
    EXPECT_EQ(scripted.ScriptedLeft(), 0u);
    for (int i = 0; i < 20; ++i) {
        // Equal draws from the same seed prove that the six scripted answers did not advance the
        // generator.
        EXPECT_EQ(scripted.Range(0, 100), plain.Range(0, 100));
    }
}

TEST(Random, EmptyRangeStillTakesItsScriptedValue) {
    Random r(1);
    r.ScriptInts({3, 4});
    // The 3 is used up although the answer can only be 0; otherwise later scripted values would
    // shift by one call.
    EXPECT_EQ(r.Range(0, 0), 0);
    EXPECT_EQ(r.Range(0, 10), 4);
}

}  // namespace
}  // namespace plat
