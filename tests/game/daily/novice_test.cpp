// Novice benefits and the daily task list: row bars and states, rewards by day, the
// deadline's texts, the data files, claims with their marks, and today's counts.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "app/NoviceBenefitsEnter.h"
#include "game/GameFixture.h"
#include "board/GameNumerical.h"
#include "daily/DailyCounts.h"
#include "daily/DailyTask.h"
#include "daily/NoviceBenefitsPanel.h"
#include "daily/NoviceRules.h"
#include "platform/core/Clock.h"
#include "platform/core/PrefStore.h"

namespace gp::testing {
namespace {

using namespace novice;

// Two lists feed each other here. Game events raise lasting counters under NewAddPanel_ keys,
// which the novice panel measures against the chosen day's four targets, and they raise today's
// counts, which the daily list measures against its own. A claimed daily task adds one to the
// novice counter of finished tasks, while a claimed novice row adds its day's amount to the new
// player's total. Each list keeps its own claim marks. The pure rules are tested first, then the
// panels under a clock the test sets.
TEST(NoviceRules, RowBarsStatesAndRewards) {
    struct Case {
        float progress, target, fill;
    };
    // A target of 0 or less counts as met, which also avoids the division. Progress that is NaN or
    // negative gives an empty bar, and 9 of 3 stops at 1.
    for (const Case& c : {Case{0, 3, 0}, Case{1.5f, 3, 0.5f}, Case{3, 3, 1}, Case{9, 3, 1}, Case{0, 0, 1},
                          Case{0, -2, 1}, Case{NAN, 3, 0}, Case{-1, 3, 0}}) {
        EXPECT_FLOAT_EQ(RowFill(c.progress, c.target), c.fill) << c.progress << "/" << c.target;
    }
    // The bar is looked at before the claim mark: at 0.99 a row is still to do even if it is
    // marked as claimed.
    EXPECT_EQ(RowStateOf(0.99f, true), RowState::ToDo);
    EXPECT_EQ(RowStateOf(1, false), RowState::Claimable);
    EXPECT_EQ(RowStateOf(1, true), RowState::Claimed);
    const float rewards[] = {2, 2.3f, 2.3f, 1.5f, 1.28f, 1, 0.8f};
    for (int d = 0; d < kDays; ++d) EXPECT_FLOAT_EQ(DayReward(d), rewards[d]) << d;
    EXPECT_FLOAT_EQ(DayReward(7), 0);
    EXPECT_FLOAT_EQ(DayReward(-1), 0);
}

TEST(NoviceRules, DeadlineTextsBeforeAndAfterTheDeadline) {
    // 4 days, 3 hours, 2 minutes and 1 second. The deadline text pads each part to two digits and
    // the countdown text does not; two seconds less borrows from the minutes and gives 1分 59秒.
    // Past the deadline every part carries its own minus sign, and 0 already counts as over.
    const std::int64_t span = ((4 * 24 + 3) * 60 + 2) * 60 + 1;
    EXPECT_EQ(DeadlineText(SplitSeconds(span)), "截止时间:04天03时02分 01秒");
    EXPECT_EQ(CountdownText(SplitSeconds(span - 1)), "截止时间:4天 3时 2分 0秒");
    EXPECT_EQ(CountdownText(SplitSeconds(span - 2)), "截止时间:4天 3时 1分 59秒");
    EXPECT_EQ(DeadlineText(SplitSeconds(-span)), "截止时间:-04天-03时-02分 -01秒");
    EXPECT_TRUE(SplitSeconds(-span).Over());
    EXPECT_TRUE(SplitSeconds(0).Over());
    EXPECT_FALSE(SplitSeconds(1).Over());
}

TEST(NoviceRules, DataFilesReadDefaultsWhereTheyAreBad) {
    // A field of the wrong type becomes 0 alone, so day 1 keeps its finishTask of 2. The entry 7
    // is no object and the later days are absent, yet all seven days exist with zeros.
    auto days = ParseNoviceDays(R"({"NoviceBenefitsData":[{"hbTarget":3,"arriveLevel":4,"finishTask":1,"watchVideo":2},
        {"hbTarget":"6","arriveLevel":1.5,"finishTask":2}, 7]})");
    EXPECT_EQ(days[0].Row(0), 3);
    EXPECT_EQ(days[0].Row(1), 4);
    EXPECT_EQ(days[0].Row(3), 2);
    EXPECT_EQ(days[1].hbTarget, 0);
    EXPECT_EQ(days[1].arriveLevel, 0);
    EXPECT_EQ(days[1].finishTask, 2);
    for (int d = 2; d < kDays; ++d) EXPECT_EQ(days[static_cast<std::size_t>(d)].watchVideo, 0) << d;
    EXPECT_EQ(ParseNoviceDays("{").at(0).hbTarget, 0);

    // Bad entries stay in the list with empty or zero fields instead of being skipped, so the
    // three entries keep their positions.
    auto tasks = ParseDailyTasks(R"({"DailyTaskData":[{"name":"Video","str":"看","info":3},
        {"name":5,"str":"x","info":-1}, {"info":"3"}]})");
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0].name, "Video");
    EXPECT_FLOAT_EQ(tasks[0].info, 3);
    EXPECT_EQ(tasks[1].name, "");
    EXPECT_FLOAT_EQ(tasks[1].info, 0);
    EXPECT_FLOAT_EQ(tasks[2].info, 0);
    EXPECT_TRUE(ParseDailyTasks("[]").empty());
}

TEST(NoviceRules, OurDataFilesHoldSevenDaysOfTargetsAndFiveDailyTasks) {
    GameFixture f;
    auto novice = f.services.resources->Text("text/NoviceBenefitsData.json");
    auto daily = f.services.resources->Text("text/DailyTaskData.json");
    ASSERT_TRUE(novice && daily);
    // A day missing from the file would read as zeros, so asking for targets above 0 also proves
    // that all seven are there.
    for (const DayTargets& d : ParseNoviceDays(*novice)) {
        for (int row = 0; row < kRows; ++row) EXPECT_GT(d.Row(row), 0);
    }
    auto tasks = ParseDailyTasks(*daily);
    ASSERT_EQ(tasks.size(), 5u);
    for (const auto& t : tasks) {
        // A task's name selects the count it is measured by, so it has to be one that DailyCounts
        // knows.
        EXPECT_TRUE(DailyCounts::IsCounter(t.name)) << t.name;
        EXPECT_GT(t.info, 0);
    }
}

struct NoviceFixture : GameFixture {
    plat::ManualClock& Clock() { return *services.Manual(); }
    NoviceBenefitsPanel& OpenNovice() {
        EXPECT_TRUE(Press("OpenNoviceBenefitsPanel"));
        Wait(0.5);
        return *NoviceBenefitsPanel::Instance.Get();
    }
    // The daily list is reached by a button inside the novice panel, so that panel has to be
    // opened first.
    DailyTask& OpenDaily() {
        OpenNovice();
        EXPECT_TRUE(Press("NoviceBenefitsPanel/panel/OpenDailyTask"));
        Wait(0.5);
        return *DailyTask::Instance.Get();
    }
};

TEST(NoviceBenefits, AFinishedRowIsClaimedOnceIntoTheNewPlayerTotal) {
    NoviceFixture f;
    f.Prefs().SetInt("NewAddPanel_PassLevel", 3);
    f.StartUp();
    auto& panel = f.OpenNovice();
    ASSERT_EQ(panel.ItemLists.size(), 4u);
    // Row index 1, passed levels. Its node under ItemParent is called day_2 like the second day's
    // button, which sits under daysParent, so the full path matters.
    NoviceTaskItem& levels = *panel.ItemLists[1];
    EXPECT_EQ(levels.GetNode().Name(), "day_2");
    EXPECT_EQ(levels.taskStr->text, "累计通过3关");
    EXPECT_EQ(levels.fillNumber->text, "(3/3)");
    EXPECT_EQ(levels.finishType->text, "领取奖励");
    EXPECT_EQ(levels.addsMoney->text, "+2.00元");
    EXPECT_EQ(panel.ItemLists[0]->finishType->text, "去完成");

    ASSERT_TRUE(f.Press("NoviceBenefitsPanel/panel/ItemParent/day_2/showBtns/GoFinish"));
    // The key holds the day and then the row, both from zero: day 0, row 1.
    EXPECT_EQ(f.Prefs().GetInt("TaskItem01", 0), 1);
    EXPECT_FLOAT_EQ(f.Prefs().GetFloat("NewAddPanel_NewPlayerHb", 0), 2);
    EXPECT_TRUE(levels.finish->ActiveSelf());
    EXPECT_FALSE(levels.GoFinish->GetNode().ActiveSelf());
    EXPECT_NEAR(panel.moneyFill->fillAmount, 2 / 88.88f, 1e-5);
    EXPECT_EQ(panel.moneyTxt->text, "2.00/88.88元");
    // The hidden button is forced back and pressed again. The total stays at 2, so it is the
    // stored mark that stops a second payment, not the button being hidden.
    levels.GoFinish->GetNode().SetActive(true);
    ASSERT_TRUE(levels.GoFinish->Press());
    EXPECT_FLOAT_EQ(f.Prefs().GetFloat("NewAddPanel_NewPlayerHb", 0), 2);

    // Day 2 (index 1) sets higher targets and pays its own amount; the claim is per day.
    ASSERT_TRUE(f.Press("NoviceBenefitsPanel/panel/daysParent/day_2"));
    EXPECT_EQ(panel.nowDay, 1);
    // The counter carries over between days: the same 3 levels now stand against a target of 6.
    EXPECT_EQ(levels.fillNumber->text, "(3/6)");
    EXPECT_EQ(levels.finishType->text, "去完成");
    EXPECT_EQ(levels.addsMoney->text, "+2.30元");

    // 98 is more than the 88.88 goal, and the bar stops at full.
    panel.RefrashNewPlayerHB(98);
    EXPECT_FLOAT_EQ(panel.moneyFill->fillAmount, 1);
}

TEST(NoviceBenefits, TheDeadlineCountsDownFromTheFirstOpeningAndStopsPastIt) {
    NoviceFixture f;
    f.Clock().Set(plat::MakeDateTime(2024, 6, 1, 8, 0, 0));
    f.StartUp();
    auto& panel = f.OpenNovice();
    // The first opening stores its time, and the deadline lies five days after it, on 6 June at
    // 08:00.
    EXPECT_EQ(f.Prefs().GetText("ServerTimeNoviceBenefitsPanel", ""), "2024-06-01 08:00:00");
    EXPECT_EQ(panel.DJSTimes->text, "截止时间:05天00时00分 00秒");
    f.Wait(1.1);
    EXPECT_EQ(panel.DJSTimes->text, "截止时间:4天 23时 59分 59秒");
    panel.ClosePanel();
    f.Wait(1);

    // One day, 1 hour, 30 minutes and 15 seconds past the deadline. Reopening works the text out
    // anew, and three more seconds leave it unchanged because no countdown runs once it is over.
    f.Clock().Set(plat::MakeDateTime(2024, 6, 7, 9, 30, 15));
    panel.GetNode().SetActive(true);
    f.Wait(0.5);
    const std::string past = "截止时间:-01天-01时-30分 -15秒";
    EXPECT_EQ(panel.DJSTimes->text, past);
    f.Wait(3);
    EXPECT_EQ(panel.DJSTimes->text, past);
}

TEST(DailyTaskList, ShowsTodaysCountsAndKeepsItsClaimsApartFromTheNoviceDays) {
    NoviceFixture f;
    f.Prefs().SetInt("GiveHB", 1);  // no start red packet over the list
    f.StartUp();
    // Three watched videos complete row 1 at 3/3 and also show as 3/6 in row 4, so two rows can
    // share a count.
    OnRewardedVideoWatched();
    OnRewardedVideoWatched();
    OnRewardedVideoWatched();
    auto& list = f.OpenDaily();
    ASSERT_EQ(list.items.size(), 5u);
    taskItem& videos = *list.items[1];
    EXPECT_EQ(videos.GetNode().Name(), "taskItem_1");
    EXPECT_EQ(videos.taskStr->text, "今日观看3次视频");
    EXPECT_EQ(videos.fillNum->text, "3/3");
    EXPECT_EQ(videos.btnTxt->text, "领取奖励");
    EXPECT_EQ(list.items[0]->fillNum->text, "0/3");
    EXPECT_EQ(list.items[4]->fillNum->text, "3/6");

    ASSERT_TRUE(f.Reachable(videos.btn));
    // Empties earlier toasts, so the next one read belongs to the claim.
    f.TakeToast();
    ASSERT_TRUE(f.Press("DailyTask/panel/itemParent/taskItem_1/btn"));
    EXPECT_EQ(f.TakeToast(), "领取成功：新手福利的已完成任务+1");
    EXPECT_EQ(f.Prefs().GetInt("DailyTaskItem1", 0), 1);
    EXPECT_FALSE(f.Prefs().Has("TaskItem01"));
    EXPECT_EQ(f.Prefs().GetInt("NewAddPanel_FinishTask", 0), 1);
    // The same three videos were also added to the lasting novice counter, which does not depend
    // on the daily claim.
    EXPECT_EQ(f.Prefs().GetInt("NewAddPanel_WatchVideo", 0), 3);
    EXPECT_TRUE(videos.finishTask->ActiveSelf());
    EXPECT_FALSE(videos.btn->GetNode().ActiveSelf());

    // An incomplete task only sends the player back to the board.
    ASSERT_TRUE(f.Press("DailyTask/panel/itemParent/taskItem_0/btn"));
    EXPECT_FALSE(f.Prefs().Has("DailyTaskItem0"));
    f.Wait(0.5);
    EXPECT_FALSE(f.Shown("DailyTask"));

    // The same day of the next month is another day: counts and claims start again.
    f.Clock().Set(plat::MakeDateTime(2024, 2, 1, 9, 0, 0));
    // Showing the list again is what makes it compare dates. The claim mark is written back as 0,
    // not removed, or the fallback -1 would appear below.
    list.GetNode().SetActive(true);
    EXPECT_EQ(videos.fillNum->text, "0/3");
    EXPECT_EQ(f.Prefs().GetInt("DailyTaskItem1", -1), 0);
    EXPECT_TRUE(videos.btn->GetNode().ActiveSelf());
    EXPECT_EQ(f.Prefs().GetText("DailyTaskDate", ""), "2024-02-01");
}

TEST(NoviceCounters, EveryTaskTypeAdvancesItsCounterAndLevelsCountOnce) {
    NoviceFixture f;
    f.StartUp();
    T.level = 13;
    f.Prefs().SetInt("HighestLevel", 12);
    // Two calls of type 0 bring the money to 6. The first type 1 call raises HighestLevel from 12
    // to 13, so the second finds level 13 already counted and adds nothing; type 9 moves none of
    // the counters.
    for (int type : {0, 0, 1, 1, 2, 3, 9}) NoviceBenefitsEnter::AddTask(type);
    auto c = NoviceCounters::Read(f.Prefs());
    EXPECT_FLOAT_EQ(c.moneyhb, 6);
    EXPECT_EQ(c.passlevel, 1);
    EXPECT_EQ(f.Prefs().GetInt("HighestLevel", 0), 13);
    EXPECT_EQ(c.finishTask, 1);
    EXPECT_EQ(c.watchVideo, 1);
    f.Prefs().SetFloat("NewAddPanel_MoneyHb", -4);
    // A negative stored amount reads as 0.
    EXPECT_FLOAT_EQ(NoviceCounters::Read(f.Prefs()).moneyhb, 0);
}

TEST(NoviceCounters, APassedRegularLevelCountsForTheNoviceDaysAndToday) {
    NoviceFixture f;
    f.StartUp();
    std::string board;
    for (int i = 0; i < 9; ++i) board += "..........\n";
    f.LoadBoard(board + "RR........\n");
    f.View().m_context->score = 980;
    f.Tap(0, 9);
    f.Wait(2);
    // Stops here if the level was not passed, since the counts below would then say nothing. One
    // pass has to reach both the lasting counter and today's.
    ASSERT_EQ(f.View().m_context->level, 2);
    EXPECT_EQ(f.Prefs().GetInt("NewAddPanel_PassLevel", 0), 1);
    EXPECT_EQ(DailyCounts::Today(DailyCounts::kLevels), 1);
}

}  // namespace
}  // namespace gp::testing
