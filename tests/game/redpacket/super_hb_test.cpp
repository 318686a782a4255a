// The super red packet: the three-task chain with its marks, login days and counted videos
// (from every place a video is watched), the host's task answer, and the panel with its
// winners list.
#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "app/T.h"
#include "bridge/AndroidCallBack.h"
#include "bridge/VideoRequest.h"
#include "bridge/ViewVideoGate.h"
#include "redpacket/SuperHB.h"
#include "redpacket/SuperHBPanel.h"

namespace gp::testing {
namespace {

// Plays the super red packet inside a running game and checks its stored marks, its hint and its
// panel. The tasks form a chain: the marks HasSendA, HasSendB and HasSendC record what has been
// reported, and the hint names what the current task still lacks. Progress comes in through the
// star count, the calendar day and video reports, while the panel button or a host answer marks a
// completed task. Stored values a test needs at the start are written before StartUp, and Restart
// runs the game again on what was stored.
struct SuperFixture : ClockFixture {
    SuperHB& Super() { return *SuperHB::instance.Get(); }
    std::string Hint() { return Find("SuperHB/littleTask")->GetComponent<tk::Text>()->text; }
    // Stars destroyed so far, as the game view counts them.
    void Stars(int n) {
        // Judging and refreshing by hand makes the flag and the hint current at once, without
        // running a frame.
        View().judgeDeleteStar = n;
        Super().JudgeTask();
        Super().UpDateTask();
    }
    // Task A and B reported on earlier days, so videos count.
    void VideosCount() {
        Prefs().SetText("HasSendA", "true");
        Prefs().SetText("HasSendB", "true");
        Prefs().SetInt("DayCount", 3);
        // Both stored dates name today, so the start counts no new login day and the count stays
        // at 3.
        Prefs().SetInt("TimeDay", 5);
        Prefs().SetText("TimeDayFull", Today());
        Prefs().SetInt("JudgeDeleteStar", 200);
        StartUp();
        Wait(0.25);
    }
};

TEST(SuperRedPacket, TheHintFollowsTheStarsInTheNextFrame) {
    SuperFixture f;
    f.StartUp();
    f.Wait(0.25);
    // Writes only the figure and calls no judge method, so the component has to notice the change
    // itself. The hint shows 100 - 40 = 60.
    f.View().judgeDeleteStar = 40;
    f.Frames(1);
    EXPECT_EQ(f.Hint(), "再消灭60个星星可领取");
    f.View().judgeDeleteStar = 101;
    f.Frames(1);
    EXPECT_TRUE(f.Super().taskAIsCom);
}

TEST(SuperRedPacket, TaskANeedsMoreThan100StarsAndTheButtonMarksItReported) {
    SuperFixture f;
    f.StartUp();
    f.Wait(0.25);
    EXPECT_EQ(f.Hint(), "再消灭100个星星可领取");
    // Exactly 100 is the boundary and is not enough; 101 completes the task further down.
    f.Stars(100);
    EXPECT_FALSE(f.Super().taskAIsCom);
    ASSERT_TRUE(f.Press("superHBBtn"));
    EXPECT_TRUE(f.Shown("SuperHBPanel"));
    EXPECT_EQ(f.Find("SuperHBPanel/taskTxt")->GetComponent<tk::Text>()->text, "消灭100个星星");
    // Discards earlier toasts, so the next one read can only come from the button.
    f.TakeToast();
    ASSERT_TRUE(f.Press("SuperHBPanel/tXBtn"));
    EXPECT_EQ(f.TakeToast(), "任务未完成");
    EXPECT_EQ(f.Prefs().GetText("HasSendA", "false"), "false");

    f.Stars(101);
    EXPECT_TRUE(f.Super().taskAIsCom);
    ASSERT_TRUE(f.Press("SuperHBPanel/tXBtn"));
    EXPECT_EQ(f.TakeToast(), "已完成：消灭100个星星，下一个任务：累计登陆3天");
    EXPECT_EQ(f.Prefs().GetText("HasSendA", ""), "true");
    // Login days count from here: today is day 1.
    EXPECT_EQ(f.Super().days, 1);
    EXPECT_EQ(f.Find("SuperHBPanel/taskTxt")->GetComponent<tk::Text>()->text, "累计登陆3天");
    // Three days needed less the one just counted leaves two.
    EXPECT_EQ(f.Hint(), "再登陆2天可领取");
    ASSERT_TRUE(f.Press("SuperHBPanel/closeBtn"));
    EXPECT_FALSE(f.Shown("SuperHBPanel"));
}

TEST(SuperRedPacket, ThreeLoginDaysCompleteTaskB) {
    SuperFixture f;
    // Task A is already reported and no login day is stored, so this start becomes day 1.
    f.Prefs().SetText("HasSendA", "true");
    f.Prefs().SetInt("JudgeDeleteStar", 150);
    f.StartUp();
    f.Wait(0.25);
    EXPECT_EQ(f.Super().days, 1);
    for (int day = 2; day <= 3; ++day) {
        f.Clock().Advance(std::chrono::hours(24));
        f.Restart();
        f.Wait(0.25);
        EXPECT_EQ(f.Super().days, day);
        f.Restart();  // the same day again counts nothing
        f.Wait(0.25);
        EXPECT_EQ(f.Super().days, day);
    }
    EXPECT_TRUE(f.Super().taskBIsCom);
    // The hint moves on to the videos without a press of the panel button, and with none watched
    // it asks for all 11.
    EXPECT_EQ(f.Hint(), "再看11个视频可领取");
}

TEST(SuperRedPacket, TenCountedVideosLeaveTaskCOpenTheEleventhCompletesIt) {
    SuperFixture f;
    f.VideosCount();
    // Ten reports leave 11 - 10 = 1 to watch.
    for (int i = 0; i < 10; ++i) ReportVideoWatched();
    EXPECT_EQ(f.Prefs().GetInt("AdCount", 0), 10);
    EXPECT_FALSE(f.Super().taskCIsCom);
    EXPECT_EQ(f.Hint(), "再看1个视频可领取");
    ReportVideoWatched();
    EXPECT_TRUE(f.Super().taskCIsCom);
    EXPECT_FALSE(f.Shown("SuperHB/littleTaskBg"));
    ReportVideoWatched();  // nothing counts past the task
    EXPECT_EQ(f.Prefs().GetInt("AdCount", 0), 11);
}

TEST(SuperRedPacket, VideosCountWhereverTheyAreWatched) {
    SuperFixture f;
    f.VideosCount();
    // A rewarded video answered by a coin result, and one answered by "suss".
    RequestRewardedVideo(0, [](const std::string&) {});
    f.game->Scene().SendMessage("AndroidCallBack", "onCoinCallBack", R"({"rewardType":1,"number":900,"totalNumber":900})");
    RequestRewardedVideo(2, [](const std::string&) {});
    f.game->Scene().SendMessage("AndroidCallBack", "onVideoCoinsCallBack", "suss");
    // A view video through the older gate.
    ViewVideoGate gate;
    // The older gate reports its result through OnStatus and must reach the same counter, which
    // makes three videos from three routes.
    gate.Press("BoxPanelView", nullptr);
    gate.OnStatus("suss", true);
    EXPECT_EQ(f.Super().adClikCount, 3);
    // A failed video and a coin result nobody asked for count nothing.
    RequestRewardedVideo(0, [](const std::string&) {});
    // The failure answers the open request, so the coin result after it finds none waiting and the
    // count stays at 3.
    f.game->Scene().SendMessage("AndroidCallBack", "onVideoCoinsCallBack", "no ad");
    f.game->Scene().SendMessage("AndroidCallBack", "onCoinCallBack", R"({"rewardType":1,"number":900,"totalNumber":1800})");
    EXPECT_EQ(f.Super().adClikCount, 3);
}

TEST(SuperRedPacket, TheHostsTaskAnswerMarksCompletedTasksThroughEitherObject) {
    // Each object name gets its own game, because a mark left by the first would hide a failure of
    // the second.
    for (const char* object : {"SuperHB", "GameRoot"}) {
        SCOPED_TRACE(object);
        SuperFixture f;
        f.Prefs().SetInt("JudgeDeleteStar", 120);
        f.StartUp();
        f.Wait(0.25);
        // An unknown answer must leave the marks alone even though 120 stars have already
        // completed task A.
        f.game->Scene().SendMessage(object, "TaskCallBack", "somethingElse");
        EXPECT_EQ(f.Prefs().GetText("HasSendA", "false"), "false");
        f.game->Scene().SendMessage(object, "TaskCallBack", "onTaskCompleted");
        EXPECT_EQ(f.Prefs().GetText("HasSendA", "false"), "true");
        // Only the completed task is marked; a single login day is too few for task B.
        EXPECT_EQ(f.Prefs().GetText("HasSendB", "false"), "false");
    }
}

TEST(SuperRedPacket, AllTasksReportedShowsTodaysPacketsAreGone) {
    SuperFixture f;
    // Stored before VideosCount because that helper starts the game, which then finds all three
    // tasks complete.
    f.Prefs().SetInt("AdCount", 11);
    f.VideosCount();
    f.Super().TaskBack();
    EXPECT_EQ(f.Prefs().GetText("HasSendC", ""), "true");
    EXPECT_EQ(f.TakeToast(), "今日红包（0/1500），请明天再来");
    ASSERT_TRUE(f.Press("superHBBtn"));
    EXPECT_FLOAT_EQ(SuperHBPanel::instance->progress->fillAmount, 1);
    // The next day reopens task C with a fresh count.
    f.Clock().Advance(std::chrono::hours(24));
    f.Restart();
    f.Wait(0.25);
    // Only the video task starts over: its mark and count are reset, while the login days go on
    // from 3 to 4.
    EXPECT_EQ(f.Prefs().GetText("HasSendC", ""), "false");
    EXPECT_EQ(f.Super().adClikCount, 0);
    EXPECT_EQ(f.Super().days, 4);
}

TEST(SuperRedPacket, TheWinnersListRemembersWhenItWasDrawn) {
    SuperFixture f;
    f.StartUp();
    f.Wait(0.25);
    ASSERT_TRUE(f.Press("superHBBtn"));
    // The draw time is kept in minutes, so the redraw half an hour later stores 630.
    EXPECT_EQ(f.Prefs().GetInt("UserTime", 0), 600);
    EXPECT_EQ(f.Prefs().GetText("UserDayFull", ""), "2024-03-05");
    ASSERT_NE(f.Find("SuperHBPanel/UserItem4"), nullptr);
    ASSERT_TRUE(f.Press("SuperHBPanel/closeBtn"));
    f.Clock().Advance(std::chrono::minutes(29));
    // A list 29 minutes old is kept, and reopening the panel does not renew its time; one more
    // minute makes it 30 and it is drawn again.
    ASSERT_TRUE(f.Press("superHBBtn"));
    EXPECT_EQ(f.Prefs().GetInt("UserTime", 0), 600);
    ASSERT_TRUE(f.Press("SuperHBPanel/closeBtn"));
    f.Clock().Advance(std::chrono::minutes(1));
    ASSERT_TRUE(f.Press("superHBBtn"));
    EXPECT_EQ(f.Prefs().GetInt("UserTime", 0), 630);
}

}  // namespace
}  // namespace gp::testing
