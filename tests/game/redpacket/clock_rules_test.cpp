// The rules of the red packets on the clock, as tables: the timed waits, the countdown label,
// the tap cycles, the configuration members, the super red packet's chain and the day checks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/DayStamp.h"
#include "platform/core/MemoryPrefStore.h"
#include "platform/core/Format.h"
#include "platform/core/DateTime.h"
#include "redpacket/ClockRules.h"

namespace gp::clockrules {
namespace {

// Checks the clock rules as plain functions: each test feeds a table of states to one rule and
// compares the returned value, with no game running. The timed waits and countdown come first,
// then the tap cycle, whose returned state is passed into the next tap, then the configuration,
// the three-step chain and the winners' list. The last tests cover the stored day, first by its
// bare text and companion date and then through DayStamp on an in-memory store.
TEST(ClockRules, SixTimedClaimsADayWithGrowingWaits) {
    // Pairs the claims already made today with the seconds until the next one. After five earlier
    // claims the sixth is the last, so no wait follows, and a count outside 0 to 5 gives none
    // either.
    const std::vector<std::pair<int, std::optional<int>>> cases{
        {-1, std::nullopt}, {0, 60}, {1, 300}, {2, 600}, {3, 600}, {4, 900}, {5, std::nullopt}, {6, std::nullopt}};
    for (const auto& [claimsBefore, wait] : cases) EXPECT_EQ(WaitAfterClaim(claimsBefore), wait) << claimsBefore;
    EXPECT_EQ(kTimedClaimsPerDay, 6);
}

// Minutes are not padded but seconds are, so 905 seconds read 15:05. A negative time shows as 0:00
// in the label, while the check on a stored value refuses it.
TEST(ClockRules, CountdownLabelAndStoredRemainingTime) {
    const std::vector<std::pair<int, std::string>> labels{
        {60, "1:00"}, {59, "0:59"}, {1, "0:01"}, {0, "0:00"}, {300, "5:00"}, {905, "15:05"}, {-3, "0:00"}};
    for (const auto& [seconds, text] : labels) EXPECT_EQ(CountdownText(seconds), text) << seconds;
    EXPECT_EQ(CheckedRemaining(0), 0);
    // A full day of 86400 seconds is the largest remaining time accepted; one second more is
    // refused instead of being cut down to the limit.
    EXPECT_EQ(CheckedRemaining(86400), 86400);
    EXPECT_EQ(CheckedRemaining(-1), std::nullopt);
    EXPECT_EQ(CheckedRemaining(86401), std::nullopt);
}

// Eight taps from a fresh cycle with one draw for all of them; which tap shows the second red
// packet (0: none) and what the cycle pays.
struct CycleCase {
    const char* name;
    float balance;
    // The same draw serves all eight taps, so the row shows which tap is the first allowed to use
    // it.
    int draw;
    int showsOn;
    float pays;
};

// With the default chance of 0.3 a draw of 3 is lucky and 4 is not. A lucky draw still waits for
// the second tap, and a cycle without one shows the packet on the seventh.
TEST(ClockRules, ATapCycleShowsTheSecondRedPacketOnceAndPaysOnTheEighthTap) {
    const std::vector<CycleCase> cases{
        {"unlucky draws: the seventh tap", 10, 10, 7, 0.0015f},
        {"a lucky draw: the second tap (the first never)", 10, 3, 2, 0.0015f},
        {"a draw just above the chance", 10, 4, 7, 0.0015f},
        {"98.999 still pays", 98.999f, 10, 7, 0.0015f},
        {"99 pays nothing and shows nothing", 99, 1, 0, 0},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        TapState state;
        std::vector<int> shown;
        TapResult last;
        for (int tap = 1; tap <= kTapsPerCycle; ++tap) {
            // Tap keeps nothing itself. It returns the next state, which has to be handed to the
            // following call or every tap would count as the first.
            last = Tap(state, c.balance, c.draw, TapConfig{});
            ASSERT_FALSE(last.refused);
            EXPECT_EQ(last.tapNumber, tap);
            EXPECT_EQ(last.cycleDone, tap == kTapsPerCycle);
            if (last.showSecond) shown.push_back(tap);
            state = last.next;
        }
        // Comparing the whole list also catches a second showing: with a draw of 3 the taps after
        // the second are lucky too, yet the list must stay {2}.
        EXPECT_EQ(shown, c.showsOn ? std::vector<int>{c.showsOn} : std::vector<int>{});
        EXPECT_FLOAT_EQ(last.pay, c.pays);
        EXPECT_EQ(state.onclickNum, 0);
        EXPECT_FALSE(state.isRewardViewShow);
        // The cycle counts towards the daily limit even in the row with a balance of 99, where
        // nothing is paid.
        EXPECT_EQ(state.rewardHbCounts, 1);
    }
}

// The limit is compared with completed cycles: 9 may begin the tenth, while 10 is refused under
// the default limit.
TEST(ClockRules, TheEleventhCycleOfADayIsRefused) {
    TapState nine{0, false, 9};
    EXPECT_FALSE(Tap(nine, 0, 10, TapConfig{}).refused);
    TapState ten{3, false, 10};
    TapResult refused = Tap(ten, 0, 10, TapConfig{});
    EXPECT_TRUE(refused.refused);
    // A refused tap hands the state back with its progress, so the 3 taps already made are still
    // 3.
    EXPECT_EQ(refused.next.onclickNum, 3);
    // The same state passes once the limit is 11, so the refusal depends on the configuration and
    // not on a constant.
    EXPECT_FALSE(Tap(ten, 0, 10, TapConfig{0.0015f, 0.003f, 11, 0.3f}).refused);
}

// Each member is judged alone, so one bad value does not discard its good neighbours. Wrong types,
// a fractional limit, a negative or too large reward and a chance above 1 leave the default
// standing, as does text that is not a JSON object.
TEST(ClockRules, ClickRedPackMembersApplyOnlyWhenPresentAndInRange) {
    struct Case {
        const char* document;
        TapConfig expected;
    };
    // The expected values are built from the defaults, so rows that test refusal need no change
    // when a default does.
    const TapConfig d;
    const std::vector<Case> cases{
        {R"({"clickredpack":{"type1":{"reward":0.002,"limittimes":12},"type2":{"reward":0.005,"chance":0.5}}})",
         {0.002f, 0.005f, 12, 0.5f}},
        {R"({"clickredpack":{"type1":{"limittimes":5}}})", {d.reward_1, d.reward_2, 5, d.chance}},
        {R"({"clickredpack":{"type1":{"reward":-1,"limittimes":0},"type2":{"reward":7,"chance":1.5}}})", d},
        {R"({"clickredpack":{"type1":{"reward":"0.01","limittimes":2.5},"type2":[]}})", d},
        {R"({"clickredpack":{"type2":{"chance":0}}})", {d.reward_1, d.reward_2, d.limittimes, 0}},
        {R"({"clickredpack":3})", d},
        {R"({"levelConfig":{"p1":1}})", d},
        {"not json", d},
        {"[1,2]", d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Starts from a new default configuration in each row, so a value accepted in one row
        // cannot hide a refusal in the next.
        TapConfig got = ApplyClickRedPack(c.document, TapConfig{});
        EXPECT_FLOAT_EQ(got.reward_1, c.expected.reward_1);
        EXPECT_FLOAT_EQ(got.reward_2, c.expected.reward_2);
        EXPECT_EQ(got.limittimes, c.expected.limittimes);
        EXPECT_FLOAT_EQ(got.chance, c.expected.chance);
    }
}

// A step needs its own count and the report of the step before it. Three login days do not
// complete B until A has been reported, and eleven videos do not complete C until B has been.
TEST(ClockRules, TheChainCompletesInOrder) {
    struct Case {
        const char* name;
        // The state lists stars, login days and videos, then whether A, B and C have been
        // reported.
        ChainState state;
        bool a, b, c;
        const char* hint;
    };
    const std::vector<Case> cases{
        {"nothing yet", {0, 1, 0, false, false, false}, false, false, false, "再消灭100个星星可领取"},
        {"100 stars are not enough", {100, 1, 0, false, false, false}, false, false, false, "再消灭1个星星可领取"},
        {"101 stars complete A", {101, 1, 0, false, false, false}, true, false, false, "再登陆2天可领取"},
        {"3 days without A reported", {101, 3, 0, false, false, false}, true, false, false, "再登陆1天可领取"},
        {"3 days with A reported", {101, 3, 0, true, false, false}, true, true, false, "再看11个视频可领取"},
        {"10 videos", {101, 3, 10, true, true, false}, true, true, false, "再看1个视频可领取"},
        {"11 videos without B reported", {101, 3, 11, true, false, false}, true, true, false, "再看1个视频可领取"},
        {"11 videos", {101, 3, 11, true, true, false}, true, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainTasks tasks = CompletedTasks(c.state);
        EXPECT_EQ(tasks.a, c.a);
        EXPECT_EQ(tasks.b, c.b);
        EXPECT_EQ(tasks.c, c.c);
        // The hint names the first step still open and never asks for zero more: 3 days without A
        // reported still reads one more day. It is empty when all three steps are done.
        EXPECT_EQ(HintLine(c.state, tasks), c.hint);
    }
}

// A first login sets the count to 1 whatever was stored, and a second login on the same day
// changes nothing.
TEST(ClockRules, LoginDaysCountFromTheDayAWasReported) {
    // Columns are the stored days, stored videos and day verdict, then the new days, new videos
    // and whether C's report is cleared. Moving from 2 to 3 days keeps the 4 videos, while moving
    // from 3 to 4 sets them to 0.
    const std::vector<std::tuple<int, int, StoredDayIs, int, int, bool>> cases{
        {5, 4, StoredDayIs::Never, 1, 4, false},
        {2, 4, StoredDayIs::Today, 2, 4, false},
        {2, 4, StoredDayIs::AnotherDay, 3, 4, true},
        {3, 4, StoredDayIs::AnotherDay, 4, 0, true},
    };
    for (const auto& [days, videos, day, newDays, newVideos, clearC] : cases) {
        LoginDayResult r = CountLoginDay(days, videos, day);
        EXPECT_EQ(r.days, newDays);
        EXPECT_EQ(r.adClikCount, newVideos);
        EXPECT_EQ(r.clearSendC, clearC);
    }
}

// The panel moves on by what has been reported, not by what is complete: 101 stars without a
// report still show the star task, with a full bar.
TEST(ClockRules, ThePanelShowsTheFirstTaskNotYetReported) {
    struct Case {
        ChainState state;
        const char* content;
        float fill;
        bool allDone;
    };
    const std::vector<Case> cases{
        {{0, 1, 0, false, false, false}, "消灭100个星星", 0, false},
        {{51, 1, 0, false, false, false}, "消灭100个星星", 0.5f, false},
        {{101, 1, 0, false, false, false}, "消灭100个星星", 1, false},
        {{400, 1, 0, false, false, false}, "消灭100个星星", 1, false},  // never past full
        {{101, 2, 0, true, false, false}, "累计登陆3天", 2.0f / 3, false},
        {{101, 7, 5, true, true, false}, "看11次激励视频广告", 5.0f / 11, false},
        {{101, 7, 11, true, true, true}, "每次发放1500份，当前剩余0份", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        TaskLine line = PanelTask(c.state, CompletedTasks(c.state));
        EXPECT_EQ(line.content, c.content);
        // The star bar runs one behind the count, so 51 stars fill half and 101 fill it. The fill
        // is compared instead of the raw progress, which leaves the cap at 1 visible in the row
        // with 400 stars.
        EXPECT_FLOAT_EQ(ProgressFill(line.progress, line.goal), c.fill);
        EXPECT_EQ(line.allDone, c.allDone);
    }
}

// Columns are the stored minute, the day verdict and the minute now, then whether to redraw and
// whether to store. From 600 the list holds at 629 and changes at 630.
TEST(ClockRules, WinnersAreDrawnAnewOnAnotherDayAndEveryHalfHour) {
    const std::vector<std::tuple<int, StoredDayIs, int, bool, bool>> cases{
        {0, StoredDayIs::Never, 600, false, true},      // first showing: stored only
        {600, StoredDayIs::Today, 629, false, false},
        {600, StoredDayIs::Today, 630, true, true},
        {600, StoredDayIs::AnotherDay, 10, true, true},
        {600, StoredDayIs::Today, 500, false, false},   // the clock went back
    };
    for (const auto& [stored, day, now, refresh, store] : cases) {
        WinnersRefresh r = JudgeWinners(stored, day, now);
        EXPECT_EQ(r.refresh, refresh) << stored << " " << now;
        EXPECT_EQ(r.store, store) << stored << " " << now;
    }
}

// Without a companion date only the day of the month can be compared, so a 5 stored in any month
// reads as today on 5 April. With one, 5 March is another day. A text that disagrees with its
// companion also counts as another day.
TEST(StoredDay, TheCompanionDateDecidesWhereItIsStored) {
    const plat::LocalDateTime april5 = plat::MakeDateTime(2024, 4, 5, 9);
    const auto date = [](int month, int day) { return std::optional(plat::MakeDateTime(2024, month, day, 0)); };
    EXPECT_EQ(JudgeStoredDay("0", std::nullopt, april5), StoredDayIs::Never);
    EXPECT_EQ(JudgeStoredDay("", std::nullopt, april5), StoredDayIs::Never);
    EXPECT_EQ(JudgeStoredDay("5", std::nullopt, april5), StoredDayIs::Today);  // data from before
    EXPECT_EQ(JudgeStoredDay("4", std::nullopt, april5), StoredDayIs::AnotherDay);
    EXPECT_EQ(JudgeStoredDay("5", date(4, 5), april5), StoredDayIs::Today);
    EXPECT_EQ(JudgeStoredDay("5", date(3, 5), april5), StoredDayIs::AnotherDay);  // a month ago
    EXPECT_EQ(JudgeStoredDay("4", date(4, 5), april5), StoredDayIs::AnotherDay);  // the stamp set since
}

// Forward only: a stored day after today (the clock went back) reads as today, across month
// and year ends, and storing an earlier day leaves the later one in place.
TEST(StoredDay, AClockTurnedBackGetsTheStoredDayNotANewOne) {
    struct Case {
        plat::LocalDateTime stored, now;
        StoredDayIs judged;
    };
    // Noon is used for both days, so only the date can make a difference.
    const auto at = [](int y, int m, int d) { return plat::MakeDateTime(y, m, d, 12); };
    const Case cases[] = {
        {at(2024, 3, 5), at(2024, 3, 4), StoredDayIs::Today},
        {at(2024, 3, 1), at(2024, 2, 29), StoredDayIs::Today},    // back across a month end
        {at(2024, 3, 31), at(2024, 2, 29), StoredDayIs::Today},
        {at(2024, 1, 1), at(2023, 12, 31), StoredDayIs::Today},   // back across a year end
        {at(2024, 4, 5), at(2024, 3, 5), StoredDayIs::Today},     // the same day a month back
        {at(2024, 3, 5), at(2024, 3, 5), StoredDayIs::Today},
        {at(2024, 2, 29), at(2024, 3, 1), StoredDayIs::AnotherDay},
        {at(2023, 12, 31), at(2024, 1, 1), StoredDayIs::AnotherDay},
        {at(2024, 3, 5), at(2024, 4, 5), StoredDayIs::AnotherDay},
    };
    for (const Case& c : cases) {
        const std::string what = plat::text::FormatDate(c.stored) + " then " + plat::text::FormatDate(c.now);
        EXPECT_EQ(JudgeStoredDay(DayText(c.stored), c.stored, c.now), c.judged) << what;
        EXPECT_EQ(IsNewDaySince(plat::text::FormatDate(c.stored), c.now), c.judged == StoredDayIs::AnotherDay) << what;
        // The stored text may be a date alone or a date with a time, and both must give the same
        // verdict.
        EXPECT_EQ(IsNewDaySince(plat::text::FormatDateTime(c.stored), c.now), c.judged == StoredDayIs::AnotherDay) << what;
        for (auto form : {DayStamp::Form::Int, DayStamp::Form::Text}) {
            // Each form gets an empty store; otherwise the later day left by the first form would
            // keep the second from storing an earlier one.
            plat::MemoryPrefStore prefs;
            const DayStamp stamp{"Stamp", form};
            stamp.Store(prefs, c.stored);
            EXPECT_EQ(stamp.Judge(prefs, c.now), c.judged) << what;
            // When the clock has gone back this second store must change nothing: 5 March followed
            // by 4 March leaves 5 March in place.
            stamp.Store(prefs, c.now);
            // The later of the two days stays stored.
            const auto later = c.judged == StoredDayIs::AnotherDay ? c.now : c.stored;
            // The full date sits under the stamp's name with "Full" added, in both forms, so this
            // check does not depend on the form.
            EXPECT_EQ(prefs.GetText("StampFull", ""), plat::text::FormatDate(later)) << what;
            // Turning the clock back to the first day after storing the second must not win a new
            // day. For 29 February followed by 1 March, the stored day is 1 March and 29 February
            // reads as today.
            EXPECT_EQ(stamp.Judge(prefs, c.stored), StoredDayIs::Today) << what;
        }
    }
    // Text that holds no date counts as a new day, so a missing or damaged entry does not block
    // the daily reset.
    EXPECT_TRUE(IsNewDaySince("", at(2024, 3, 5)));
    EXPECT_TRUE(IsNewDaySince("garbage", at(2024, 3, 5)));
}

}  // namespace
}  // namespace gp::clockrules
