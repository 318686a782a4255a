// The daily withdrawal tasks' rules over a store: levels and claims, the progress figure,
// the claimed-packet count, the day stamps by whole date, and stored records that do not read.
#include <gtest/gtest.h>

#include "daily/MeiRiRenWu.h"
#include "platform/core/MemoryPrefStore.h"

namespace gp::testing {
namespace {

// These tests call the static MeiRiRenWu functions straight on an in-memory store, with no view or
// clock, so every day change is a date passed in. AddProgress raises a task's count, Load reads
// back its record, level and state, and Claim moves a claimable task to its next level and counts
// one packet. StartDay and DayStart compare the stored day with the date given and drop what
// belongs to another day. Tasks are passed by zero-based index but stored under one-based keys, so
// index 2 lives in "3", "3index" and "3HBType".
const plat::LocalDateTime kDay = plat::MakeDateTime(2024, 3, 5, 10);
constexpr int kVideos = 2;  // task "3": targets 1, 3, 5

// Joins the fixed task table with the stored record, so a test sees the text a row would show. The
// index is not checked here, so pass one that is in the table.
std::string Line(const plat::PrefStore& prefs, int task) {
    return MeiRiRenWu::Text(MeiRiTasks()[static_cast<std::size_t>(task)], MeiRiRenWu::Load(prefs, task));
}

// The count runs on through the levels and is not reset by a claim: 1 meets target 1, 3 meets
// target 3, and 5 meets target 5. Three levels therefore give three packets.
TEST(MeiRiRenWuRules, ClaimsWalkTheLevelsAndTheFigureNeverPassesTheTarget) {
    plat::MemoryPrefStore prefs;
    EXPECT_TRUE(MeiRiRenWu::AddProgress(prefs, kVideos, kDay));
    EXPECT_EQ(MeiRiRenWu::Load(prefs, kVideos).hbType, kClaimable);
    EXPECT_EQ(Line(prefs, kVideos), "观看视频<color=#07C060>1</color>/1次");

    ASSERT_TRUE(MeiRiRenWu::Claim(prefs, kVideos, kDay));
    TaskState state = MeiRiRenWu::Load(prefs, kVideos);
    EXPECT_EQ(state.index, 1);
    EXPECT_EQ(state.hbType, kInProgress);
    EXPECT_EQ(Line(prefs, kVideos), "观看视频<color=#07C060>1</color>/3次");
    EXPECT_FALSE(MeiRiRenWu::Claim(prefs, kVideos, kDay)) << "not claimable below the target";
    EXPECT_EQ(MeiRiRenWu::HBNum(prefs), 1);

    MeiRiRenWu::AddProgress(prefs, kVideos, kDay);
    EXPECT_EQ(MeiRiRenWu::Load(prefs, kVideos).hbType, kInProgress);
    MeiRiRenWu::AddProgress(prefs, kVideos, kDay);
    EXPECT_EQ(MeiRiRenWu::Load(prefs, kVideos).hbType, kClaimable);

    // Two more past the level: the figure stops at the target, the next level is claimable at once.
    MeiRiRenWu::AddProgress(prefs, kVideos, kDay);
    MeiRiRenWu::AddProgress(prefs, kVideos, kDay);
    EXPECT_EQ(Line(prefs, kVideos), "观看视频<color=#07C060>3</color>/3次");
    ASSERT_TRUE(MeiRiRenWu::Claim(prefs, kVideos, kDay));
    EXPECT_EQ(MeiRiRenWu::Load(prefs, kVideos).hbType, kClaimable);
    EXPECT_EQ(Line(prefs, kVideos), "观看视频<color=#07C060>5</color>/5次");

    // All levels reached: further events change nothing; the last claim finishes the task.
    const std::string record = prefs.GetText("3", "");
    // The stored count is already 5, the last target, so the event is refused. Comparing the raw
    // text shows that the record was not even rewritten.
    EXPECT_FALSE(MeiRiRenWu::AddProgress(prefs, kVideos, kDay));
    EXPECT_EQ(prefs.GetText("3", ""), record);
    ASSERT_TRUE(MeiRiRenWu::Claim(prefs, kVideos, kDay));
    // The fallback -1 is no state, so a missing key cannot pass for a stored one.
    EXPECT_EQ(prefs.GetInt("3HBType", -1), kFinished);
    EXPECT_EQ(MeiRiRenWu::Load(prefs, kVideos).hbType, kFinished);
    EXPECT_FALSE(MeiRiRenWu::Claim(prefs, kVideos, kDay));
    EXPECT_FALSE(MeiRiRenWu::AddProgress(prefs, kVideos, kDay));
    EXPECT_EQ(MeiRiRenWu::HBNum(prefs), 3);
}

TEST(MeiRiRenWuRules, TheLoginTaskReadsTheSameWhateverItsProgressAndTaskFiveCountsNothing) {
    plat::MemoryPrefStore prefs;
    EXPECT_EQ(Line(prefs, 0), "每日登陆");
    MeiRiRenWu::AddProgress(prefs, 0, kDay);
    EXPECT_EQ(Line(prefs, 0), "每日登陆");
    MeiRiRenWu::Claim(prefs, 0, kDay);
    EXPECT_EQ(Line(prefs, 0), "每日登陆");

    // Index 4 reads as finished in a store that never held a record for it, so events for it are
    // refused. 7 and -1 name no task and are refused the same way.
    EXPECT_FALSE(MeiRiRenWu::AddProgress(prefs, 4, kDay));
    EXPECT_EQ(MeiRiRenWu::Load(prefs, 4).hbType, kFinished);
    EXPECT_FALSE(MeiRiRenWu::AddProgress(prefs, 7, kDay));
    EXPECT_FALSE(MeiRiRenWu::AddProgress(prefs, -1, kDay));
}

// Starting from 44, three additions return 45, 46 and 46. The stored number is checked too, since
// a cap on the returned value alone would let the key grow.
TEST(MeiRiRenWuRules, TheClaimedPacketCountStopsAt46) {
    plat::MemoryPrefStore prefs;
    prefs.SetInt("MeiRiTiXianHBNum", 44);
    EXPECT_EQ(MeiRiRenWu::AddHBNum(prefs), 45);
    EXPECT_EQ(MeiRiRenWu::AddHBNum(prefs), 46);
    EXPECT_EQ(MeiRiRenWu::AddHBNum(prefs), 46);
    EXPECT_EQ(prefs.GetInt("MeiRiTiXianHBNum", 0), 46);
}

TEST(MeiRiRenWuRules, AnotherDayDropsRecordsAndClaimStatesByTheWholeDate) {
    struct Case {
        const char* name;
        int storedDay;
        const char* storedFull;  // "" : a save from before the whole date was kept
        plat::LocalDateTime today;
        bool kept;
    };
    // The whole date decides when it reads and agrees with NowDay. Without a readable one the day
    // of the month decides alone, so day 5 of March still matches 5 April. When the two stamps
    // disagree, as 4 against 2024-03-05, the records are dropped.
    const Case cases[] = {
        {"same date", 5, "2024-03-05", plat::MakeDateTime(2024, 3, 5, 23), true},
        {"same day of the next month", 5, "2024-03-05", plat::MakeDateTime(2024, 4, 5), false},
        {"next day", 5, "2024-03-05", plat::MakeDateTime(2024, 3, 6), false},
        {"old save, same day of the month", 5, "", plat::MakeDateTime(2024, 4, 5), true},
        {"old save, other day", 4, "", plat::MakeDateTime(2024, 3, 5), false},
        {"day rewritten without its companion", 4, "2024-03-05", plat::MakeDateTime(2024, 3, 5), false},
        {"companion not a date", 5, "yesterday", plat::MakeDateTime(2024, 3, 5), true},
    };
    for (const Case& c : cases) {
        plat::MemoryPrefStore prefs;
        MeiRiRenWu::AddProgress(prefs, kVideos, kDay);
        prefs.SetInt("NowDay", c.storedDay);
        if (*c.storedFull) {
            prefs.SetText("NowDayFull", c.storedFull);
        } else {
            // An old save has no such key at all, so any stamp left by the event above has to go,
            // not merely be emptied.
            prefs.Delete("NowDayFull");
        }
        MeiRiRenWu::StartDay(prefs, c.today);
        EXPECT_EQ(prefs.Has("3"), c.kept) << c.name;
        // A dropped task has its state written back as kInProgress; the key is not removed, or -1
        // would show here.
        EXPECT_EQ(prefs.GetInt("3HBType", -1), c.kept ? kClaimable : kInProgress) << c.name;
        EXPECT_EQ(MeiRiRenWu::Claim(prefs, kVideos, c.today), c.kept) << c.name;
    }
}

// DayStart may run many times in a day: the second call leaves the claimed login finished and the
// packet count at 1.
TEST(MeiRiRenWuRules, TheDayStartCountsTheLoginOnceAndClearsYesterdaysPackets) {
    plat::MemoryPrefStore prefs;
    MeiRiRenWu::DayStart(prefs, kDay);
    EXPECT_EQ(MeiRiRenWu::Load(prefs, 0).hbType, kClaimable);
    MeiRiRenWu::Claim(prefs, 0, kDay);
    EXPECT_EQ(MeiRiRenWu::HBNum(prefs), 1);
    MeiRiRenWu::DayStart(prefs, kDay);
    EXPECT_EQ(MeiRiRenWu::Load(prefs, 0).hbType, kFinished) << "the same day counts no second login";
    EXPECT_EQ(MeiRiRenWu::HBNum(prefs), 1);

    // The next month's day 5 is chosen because it equals kDay's day of the month, so the whole
    // date is what tells the two apart.
    const auto next = plat::MakeDateTime(2024, 4, 5);
    MeiRiRenWu::DayStart(prefs, next);
    EXPECT_EQ(MeiRiRenWu::HBNum(prefs), 0);
    EXPECT_EQ(prefs.GetText("SaveMeiRiTiXianDateFull", ""), "2024-04-05");
    EXPECT_EQ(prefs.GetText("Savedaydate", ""), "5");
    EXPECT_EQ(MeiRiRenWu::Load(prefs, 0).hbType, kClaimable);
    // The login is counted after the old records are cleared. In the other order the clearing
    // would take the new login with it and leave 0.
    EXPECT_EQ(MeiRiRenWu::Load(prefs, 0).record.currentTask, 1);
}

TEST(MeiRiRenWuRules, StoredRecordsThatDoNotReadCountAsFreshTasksAndTouchNothingElse) {
    for (const char* bad : {"not json", "[1,2]", R"({"isTask":"yes","currentTask":1})", R"({"currentTask":1.5})",
                            R"({"currentTask":-4})", R"({"currentTask":99999999})"}) {
        plat::MemoryPrefStore prefs;
        // The day is stamped first, so that the refused claim below comes from the bad record and
        // not from a change of day.
        MeiRiRenWu::StartDay(prefs, kDay);
        prefs.SetText("3", bad);
        // A stored claimable state does not help a record that does not read: the count falls back
        // to 0 and the claim is refused, while the good record of task "6" beside it keeps its 2.
        prefs.SetInt("3HBType", kClaimable);
        prefs.SetText("6", R"({"isTask":false,"currentTask":2,"isfinsh":"false"})");
        EXPECT_EQ(MeiRiRenWu::Load(prefs, kVideos).record.currentTask, 0) << bad;
        EXPECT_FALSE(MeiRiRenWu::Claim(prefs, kVideos, kDay)) << bad;
        EXPECT_EQ(MeiRiRenWu::Load(prefs, 5).record.currentTask, 2) << bad;
    }
    plat::MemoryPrefStore prefs;
    MeiRiRenWu::StartDay(prefs, kDay);
    prefs.SetText("3", R"({"isTask":false,"currentTask":1,"isfinsh":"false"})");
    // Level 9 is past the three levels and 7 is no state, so they read as level 0 and kInProgress,
    // each on its own, with the record still good.
    prefs.SetInt("3index", 9);
    prefs.SetInt("3HBType", 7);
    TaskState state = MeiRiRenWu::Load(prefs, kVideos);
    EXPECT_EQ(state.index, 0);
    EXPECT_EQ(state.hbType, kInProgress);
    prefs.SetInt("MeiRiTiXianHBNum", 99);
    EXPECT_EQ(MeiRiRenWu::HBNum(prefs), 46);
}

}  // namespace
}  // namespace gp::testing
