// The prize activities' rules: the turntable's classes, stop angles and sectors; the senior
// chest's coin split; the prize tables, the weighted draw and the highlight's run; the bar
// texts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/core/Random.h"
#include "prizes/PrizePanel.h"
#include "prizes/PrizeRules.h"

namespace gp::prizes {
namespace {

// Checks the rules as plain functions, without a running game, by walking edges, seeds and whole
// ranges. Several tests hold two rules against each other, since the activities depend on their
// agreement: a stop angle must lead to a sector of its own class, and a drawn prize must lead
// through its target slot to a resting slot that shows it. Random draws come in as a function of a
// low and a high bound, so a test can pass a seeded generator or fix the result.
TEST(TurntableRules, CoinsChooseTheClassAtTheEdgesOfTheRanges) {
    const std::vector<std::pair<int, RewardClass>> cases{
        {0, RewardClass::Small},    {100, RewardClass::Small},  {101, RewardClass::Medium},
        {200, RewardClass::Medium}, {201, RewardClass::Large},  {2500, RewardClass::Large}};
    for (auto [coins, expected] : cases) EXPECT_EQ(ClassOfCoins(coins), expected) << coins;
}

TEST(TurntableRules, EveryStopAngleRestsOnASectorWhoseArtShowsItsClass) {
    for (RewardClass c : {RewardClass::Small, RewardClass::Medium, RewardClass::Large}) {
        for (int a : StopAngles(c)) {
            const int sector = SectorOfAngle(static_cast<float>(a));
            EXPECT_EQ(SectorClass(sector), c) << "angle " << a << " sector " << sector;
        }
    }
    // Sectors are 45 degrees wide and their numbers fall as the angle grows: 0 is sector 1, 45 is
    // sector 0, and 135, two steps further, wraps round through 7 to 6.
    EXPECT_EQ(SectorOfAngle(0), 1);
    EXPECT_EQ(SectorOfAngle(45), 0);
    EXPECT_EQ(SectorOfAngle(135), 6);
    EXPECT_EQ(SectorOfAngle(320), 2);
}

TEST(TurntableRules, TheEndAngleRestsAtMinusTheDrawnAngle) {
    EXPECT_FLOAT_EQ(EndAngleFor(0), -720);
    EXPECT_FLOAT_EQ(EndAngleFor(320), -1040);
    // Ten whole turns are added because fmod would keep the minus sign: −1040 + 3600 = 2560, and
    // 2560 − 7 × 360 = 40.
    EXPECT_FLOAT_EQ(std::fmod(EndAngleFor(320) + 3600, 360.0f), 40);
    // The sign of the angle does not matter: −45 ends at −765, just as 45 would, and not at −675.
    EXPECT_FLOAT_EQ(EndAngleFor(-45), -765);
    // The clockwise reading of any z lies in (−360, 0] and means the same angle.
    for (float z : {0.0f, 10.0f, 359.0f, -10.0f, -1234.5f, 725.0f}) {
        const float cw = ClockwiseAngle(z);
        EXPECT_GT(cw, -360.0f) << z;
        EXPECT_LE(cw, 0.0f) << z;
        // A difference of whole turns means the same direction. For z = 10 the reading is −350,
        // and −350 − 10 + 7200 = 6840 is 19 turns.
        EXPECT_NEAR(std::fmod(cw - z + 7200, 360.0f), 0, 1e-3) << z;
    }
}

TEST(SeniorSplit, OneHundredCoinsOverSixSlotsDrawEightToElevenAndAddUp) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        plat::Random random(seed);
        auto shares = SplitSeniorCoins(100, 6, [&](int lo, int hi) { return random.Range(lo, hi); });
        ASSERT_EQ(shares.size(), 6u);
        int sum = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_GE(shares[k], 8);
            EXPECT_LE(shares[k], 11);
            sum += shares[k];
        }
        // The last slot is not drawn but takes what is left. Five draws of 8 to 11 use 40 to 55
        // coins, so it gets 45 to 60 and the sum cannot drift from the amount paid.
        EXPECT_EQ(sum + shares[5], 100);
    }
}

TEST(SeniorSplit, SmallAmountsGiveEverySlotACoinWhileThereAreEnoughAndStillAddUp) {
    // Below 20 coins the draw can go below 0 (b − 2 < 0); no slot shows x0 while there is a
    // coin for each slot, and with fewer coins than slots the first slots get one each.
    for (int C : {0, 1, 5, 6, 19, 20, 25, 37}) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            plat::Random random(seed);
            auto shares = SplitSeniorCoins(C, 6, [&](int lo, int hi) { return random.Range(lo, hi); });
            int sum = 0;
            for (std::size_t k = 0; k < shares.size(); ++k) {
                // Reads both ways: slots below C have at least one coin and the others have none.
                // For C = 5 the sixth slot is empty, for C = 6 each slot has its one coin.
                EXPECT_EQ(shares[k] >= 1, static_cast<int>(k) < C) << C << " slot " << k;
                EXPECT_GE(shares[k], 0) << C;
                sum += shares[k];
            }
            EXPECT_EQ(sum, C);
        }
    }
    // The function here returns the low bound each time, the draw most likely to push a share
    // below zero.
    EXPECT_EQ(SplitSeniorCoins(0, 6, [](int lo, int) { return lo; }), std::vector<int>(6, 0));
    EXPECT_EQ(SplitSeniorCoins(3, 6, [](int lo, int) { return lo; }), (std::vector<int>{1, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(SplitSeniorCoins(50, 0, [](int lo, int) { return lo; }).empty());
    EXPECT_EQ(SplitSeniorCoins(50, 1, [](int lo, int) { return lo; }), std::vector<int>{50});
}

TEST(PrizeTables, TheBarsChooseTheTable) {
    struct Case {
        float m, p;
        TableId table;
    };
    const std::vector<Case> cases{
        {0, 0, TableId::Area},       {89.9f, 59.9f, TableId::Area}, {50, 60, TableId::Def},
        {50, 60.5f, TableId::Phone65}, {50, 94.9f, TableId::Phone65}, {50, 95, TableId::Phone95},
        {90, 0, TableId::Hb90},      {95, 94.9f, TableId::Hb90},    {90, 95, TableId::Def},
    };
    // The limits do not all fall on the same side: cash of exactly 90 already counts as high,
    // while phone at exactly 60 is neither below 60 nor above it and gets the default table.
    for (const Case& c : cases) EXPECT_EQ(ChooseTable(c.m, c.p), c.table) << c.m << " " << c.p;
}

TEST(PrizeTables, EveryDrawPicksPrizesInTheirExactShareAndNeverOneWithoutAChance) {
    for (TableId id : {TableId::Area, TableId::Phone65, TableId::Phone95, TableId::Hb90, TableId::Def}) {
        const PrizeTable& table = TableOf(id);
        const auto ticks = Ticks(table);
        EXPECT_EQ(TotalTicks(table), 10'000);
        std::array<int, kPrizeCount> seen{};
        // Goes through each possible draw once instead of sampling, so the counts must equal the
        // ticks exactly and a prize with no ticks must not appear at all.
        for (int a = 0; a < TotalTicks(table); ++a) ++seen[static_cast<std::size_t>(GetPrize(table, a))];
        EXPECT_EQ(seen, ticks);
    }
    // A share of 0.07 of the 10,000 ticks. Losing one tick to float rounding would show here.
    EXPECT_EQ(Ticks(kArea)[3], 700);
    // Cash high, phone low: only phone prizes and nothing.
    for (int a = 0; a < 10'000; a += 7) {
        const int prize = GetPrize(kHb90, a);
        EXPECT_TRUE(prize == 1 || prize == 3 || prize == 5 || prize == 7) << prize;
    }
}

TEST(PrizeTables, ADrawPastTheEndFallsBackToTheLastPrizeWithAChance) {
    // Valid draws run from 0 to 9,999, so these two lie just outside either end.
    EXPECT_EQ(GetPrize(kArea, 10'000), 7);
    EXPECT_EQ(GetPrize(kArea, -1), 7);
    // Only the first two prizes have a chance here, so the fallback must stop at 1 and not simply
    // return the last entry.
    const PrizeTable front{0.5f, 0.5f, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(GetPrize(front, 10'000), 1);
    const PrizeTable none{};
    EXPECT_EQ(GetPrize(none, 0), 7);
}

TEST(PrizeRun, ThreeFastLapsThenSlowingLapsRestBeforeTheTarget) {
    for (int target = 0; target < 8; ++target) {
        const auto steps = RunSchedule(8, target);
        ASSERT_FALSE(steps.empty());
        // Laps 1-3 fast, then 3 slowing laps and the walk up to the target in lap 7.
        ASSERT_EQ(static_cast<int>(steps.size()), 24 + 24 + target) << target;
        for (std::size_t k = 0; k < 24; ++k) EXPECT_FLOAT_EQ(steps[k].waitTime, 0.01f);
        for (std::size_t k = 24; k < steps.size(); ++k) {
            // The wait grows by 0.005 a step, from 0.005 at k = 24 to 0.155 at k = 54, the last
            // step for target 7.
            EXPECT_FLOAT_EQ(steps[k].waitTime, static_cast<float>(k - 23) * 0.005f);
            EXPECT_EQ(steps[k].index, static_cast<int>(k % 8));
        }
        EXPECT_EQ(steps.back().index, RestingSlot(8, target));
    }
    // Target 0 wraps back to the last slot of the ring.
    EXPECT_EQ(RunSchedule(8, 0).back().index, 7);
    EXPECT_TRUE(RunSchedule(8, 8).empty());
    EXPECT_TRUE(RunSchedule(0, 0).empty());
}

TEST(PrizeRun, TheSlotWhereTheRunRestsShowsThePrizeAwarded) {
    for (int prize = 0; prize < kPrizeCount; ++prize) {
        // kNumbers gives the target of a prize, and the run rests one slot before it. A change to
        // the numbers, to the schedule or to PrizeShownAt alone would light a prize other than the
        // one awarded.
        const int rest = RestingSlot(8, kNumbers[static_cast<std::size_t>(prize)]);
        EXPECT_EQ(PrizePanel::PrizeShownAt(rest), prize);
    }
}

TEST(PrizeBarsText, FiguresShowWithoutATrailingZero) {
    const std::map<std::string, std::string> cases{
        {"0.3", "0.3/100"}, {"10.0", "10/100"}, {"12.3", "12.3/100"}, {"12", "12/100"}, {"0.0", "0/100"}};
    // Only a fraction of zero is dropped: 10.0 becomes 10, while 12.3 keeps its digit.
    for (const auto& [in, out] : cases) EXPECT_EQ(IsFlosts(in), out) << in;
    EXPECT_TRUE(IsFloat("12.5"));
    // A point with digits before it is enough. Without a point, or without a digit in front of it,
    // the text does not count as a float.
    EXPECT_TRUE(IsFloat("12."));
    EXPECT_FALSE(IsFloat("12"));
    EXPECT_FALSE(IsFloat(".5"));
}

}  // namespace
}  // namespace gp::prizes
