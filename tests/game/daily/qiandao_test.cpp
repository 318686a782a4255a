// The seven-day sign-in: the entry's red dot and its openings at start, a sign-in through the
// panel's video paying through the doubling view, one per day by whole date, the week's end,
// the guard's tip, and stored counts out of range.
#include <gtest/gtest.h>

#include <tuple>

#include "MeiRiFixture.h"
#include "daily/MeiRiQianDao.h"
#include "daily/MeiRiRenWu.h"
#include "redpacket/GiveHBDoubleView.h"
#include "redpacket/RedPacketOpeners.h"

namespace gp::testing {
namespace {

// Plays days of sign-ins on a clock the tests set, through the entry, the panel's button and the
// host's video answers. A sign-in takes two steps: the button sends a video request, and a "suss"
// answer records the day. The stored preferences carry the count and the signed dates over a
// Restart, so SetDay followed by Restart stands for a player coming back on another day. The
// helpers look the panel up through its static Instance at each call, because a restart may leave
// an older pointer stale.
struct QianDaoFixture : MeiRiFixture {
    MeiRiQianDao* Panel() { return MeiRiQianDao::Instance.Get(); }
    bool PanelShown() { return Panel() && Panel()->GetNode().ActiveSelf(); }
    bool RedDot() { return Shown("FiveDayQianDao/redPoint"); }
    MeiRiQianDao& Open() {
        EXPECT_TRUE(Press("FiveDayQianDao"));
        Frames(1);
        EXPECT_TRUE(PanelShown());
        return *Panel();
    }
    // Adds each mark's ActiveSelf as 0 or 1, so three visible marks give 3. It uses Panel()
    // without the null test that PanelShown has, so the panel must exist before the call.
    int MarksShown() {
        int n = 0;
        for (tk::Node* mark : Panel()->finishList) n += mark->ActiveSelf();
        return n;
    }
    // Needs a day that is still unsigned, since a signed day sends no request and the comparison
    // would fail.
    void SignIn() {
        Open();
        // Drops the calls made by the start and the opening, so the exact comparison below sees
        // this press alone.
        Host().TakeCalls();
        EXPECT_TRUE(Press("MeiRiQianDao/main/LingQuBtn"));
        EXPECT_EQ(VideoRequests(), std::vector<std::string>{"MeiRiQianDao"});
        Answer("MeiRiQianDao", "suss");
    }
};

TEST(QianDao, TheFirstStartOpensNothingAndTheSecondOpensThePanelUntilTheFirstSignIn) {
    QianDaoFixture f;
    f.StartUp();
    EXPECT_FALSE(f.PanelShown());
    EXPECT_TRUE(f.RedDot());
    // Firstcome is the trace a first start leaves; a sign-in later changes it to "Nofalse", as the
    // next test checks.
    EXPECT_EQ(f.Prefs().GetText("Firstcome", ""), "false");

    f.Restart();
    EXPECT_TRUE(f.PanelShown()) << "FastTan opens it while no sign-in was made";
    ASSERT_TRUE(f.Press("MeiRiQianDao/main/Close"));
    f.Wait(0.5);
    EXPECT_FALSE(f.PanelShown());
}

TEST(QianDao, AWatchedVideoSignsInOnceAndPaysThroughTheDoublingView) {
    QianDaoFixture f;
    f.StartUp();
    f.SignIn();
    auto& panel = *f.Panel();
    EXPECT_EQ(QianDaoCount(), 1);
    EXPECT_EQ(f.Prefs().GetInt("LeiJiQDHB", 0), 1);
    // The short dates hold the day of the month without a leading zero, "5" for 5 March, while
    // DayTimeFull holds the whole date padded to "2024-03-05".
    EXPECT_EQ(f.Prefs().GetText("DayTime", ""), "5");
    EXPECT_EQ(f.Prefs().GetText("DayTimeFull", ""), "2024-03-05");
    EXPECT_EQ(f.Prefs().GetText("SaveQianDaoDate", ""), "5");
    EXPECT_EQ(f.Prefs().GetText("Firstcome", ""), "Nofalse");
    EXPECT_EQ(panel.txt->text, "当前已累计签到1天");
    EXPECT_EQ(f.MarksShown(), 1);
    EXPECT_TRUE(panel.finishList[0]->ActiveSelf());
    EXPECT_TRUE(panel.btnMask->ActiveSelf());
    EXPECT_FALSE(f.RedDot());
    EXPECT_EQ(Figure<int>("doubleviewType"), 3);
    EXPECT_TRUE(Figure<bool>("isGiveHB"));
    EXPECT_EQ(MeiRiRenWu::Load(f.Prefs(), 2).record.currentTask, 1) << "the video counts for the videos task";

    // Signed today: the button asks for nothing and a stray "suss" records nothing more.
    f.Wait(3.5);
    // The 3.5 seconds waited above outlast the three-second guard, so a missing request here can
    // only come from the day being signed.
    EXPECT_TRUE(f.Press("MeiRiQianDao/main/LingQuBtn"));
    EXPECT_TRUE(f.VideoRequests().empty());
    f.Answer("MeiRiQianDao", "suss");
    EXPECT_EQ(QianDaoCount(), 1);

    f.Restart();
    EXPECT_FALSE(f.PanelShown()) << "signed today";
    EXPECT_FALSE(f.RedDot());
}

TEST(QianDao, ADoublingViewUsedBeforeOpensOverThePanel) {
    QianDaoFixture f;
    f.Prefs().SetInt("GiveHB", 1);  // no start red packet over everything
    f.StartUp();
    // A bubble red packet has made and closed the doubling view already.
    OpenGiveHBDoubleView(4);
    auto* doubling = GiveHBDoubleView::Instance.Get();
    ASSERT_NE(doubling, nullptr);
    // Closing hides the view but leaves the object alive, and the same pointer is checked after
    // the sign-in. The old view must therefore come back above a panel that was opened later than
    // it was.
    doubling->CloseBtn();
    ASSERT_FALSE(doubling->GetNode().ActiveSelf());

    f.SignIn();
    ASSERT_TRUE(doubling->GetNode().ActiveSelf());
    EXPECT_TRUE(f.Reachable(doubling->doubleBtn)) << "the doubling view is under the sign-in panel";
}

TEST(QianDao, TheSameDayOfTheNextMonthIsANewDayButAnOldSaveKeepsTheDayOfTheMonth) {
    QianDaoFixture f;
    f.StartUp();
    f.SignIn();
    // 5 April has the same day number as the stored "5", so only the whole date can tell that a
    // month has passed.
    f.SetDay(2024, 4, 5);
    f.Restart();
    EXPECT_TRUE(f.RedDot());
    EXPECT_TRUE(f.PanelShown()) << "JudgeTanView opens it on a new day after the first sign-in";
    EXPECT_TRUE(f.Panel()->JudgeToday());

    // A save from before the whole date was kept: the day of the month decides.
    f.Prefs().Delete("DayTimeFull");
    f.Prefs().Delete("SaveQianDaoDateFull");
    // With both whole dates gone, the "5" stored in March is matched against 5 April, and the day
    // counts as signed.
    f.Restart();
    EXPECT_FALSE(f.RedDot());
    EXPECT_FALSE(f.PanelShown());
}

// The clock turned back after a sign-in gives no second one: the signed day stands until a
// later day comes (across a month end too).
TEST(QianDao, TurningTheClockBackGivesNoSecondSignIn) {
    QianDaoFixture f;
    f.SetDay(2024, 3, 1);
    f.StartUp();
    f.SignIn();
    EXPECT_EQ(QianDaoCount(), 1);
    // Each of these dates is earlier than 1 March but has a higher day number (29, 28 and 31
    // against 1). A comparison of day numbers alone would take them for later days and allow a
    // second sign-in.
    for (auto [y, m, d] : {std::tuple{2024, 2, 29}, {2024, 2, 28}, {2024, 1, 31}}) {
        f.SetDay(y, m, d);
        f.Restart();
        EXPECT_FALSE(f.RedDot()) << m << "-" << d;
        EXPECT_FALSE(f.PanelShown()) << m << "-" << d;
        f.Open();
        EXPECT_FALSE(f.Panel()->JudgeToday()) << m << "-" << d;
        f.Host().TakeCalls();
        // Lets the guard run out first, so that it can't be the reason why no video is asked for.
        f.Wait(3.5);
        EXPECT_TRUE(f.Press("MeiRiQianDao/main/LingQuBtn"));
        EXPECT_TRUE(f.VideoRequests().empty()) << m << "-" << d;
        EXPECT_EQ(QianDaoCount(), 1);
        EXPECT_EQ(f.Prefs().GetText("DayTimeFull", ""), "2024-03-01");
    }
    f.SetDay(2024, 3, 2);
    f.Restart();
    EXPECT_TRUE(f.RedDot());
    f.SignIn();
    EXPECT_EQ(QianDaoCount(), 2);
}

TEST(QianDao, SevenDaysMakeAWeekThatStartsAgainTheDayAfter) {
    QianDaoFixture f;
    f.StartUp();
    // The fixture's own date is 5 March, but stepping back to 1 March does no harm here because
    // nothing has been signed yet.
    for (int day = 1; day <= 7; ++day) {
        f.SetDay(2024, 3, day);
        f.Restart();
        // The start may have opened the panel by itself, so the entry is pressed only when it has
        // not.
        if (!f.PanelShown()) f.Open();
        f.Host().TakeCalls();
        ASSERT_TRUE(f.Press("MeiRiQianDao/main/LingQuBtn"));
        f.Answer("MeiRiQianDao", "suss");
        ASSERT_EQ(QianDaoCount(), day);
    }
    EXPECT_EQ(f.Prefs().GetText("SenvenDayQianDaoFinish", ""), "7");
    // Opening the panel again on the seventh day must not begin the new week: the count stays 7
    // until a start on the next day.
    f.Panel()->GetNode().SetActive(false);
    f.Open();
    EXPECT_EQ(QianDaoCount(), 7);
    EXPECT_EQ(f.MarksShown(), 7);

    f.SetDay(2024, 3, 8);
    f.Restart();
    ASSERT_TRUE(f.PanelShown());
    EXPECT_EQ(QianDaoCount(), 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(f.Prefs().GetInt("LeiJiQDHB", -1), 0);
    EXPECT_EQ(f.MarksShown(), 0);
    EXPECT_EQ(f.Panel()->txt->text, "当前已累计签到0天");
}

TEST(QianDao, ASecondClaimWithinThreeSecondsShowsTheTipAndFailuresRecordNothing) {
    QianDaoFixture f;
    f.StartUp();
    f.Open();
    f.Host().TakeCalls();
    ASSERT_TRUE(f.Press("MeiRiQianDao/main/LingQuBtn"));
    f.Wait(2.5);
    ASSERT_TRUE(f.Press("MeiRiQianDao/main/LingQuBtn"));
    EXPECT_EQ(f.TakeToast(), "广告没有准备好，请稍后再试");
    // Covers both presses: the one at 0 seconds asked, the one at 2.5 seconds got only the tip.
    EXPECT_EQ(f.VideoRequests().size(), 1u);
    f.Answer("MeiRiQianDao", "false");
    EXPECT_EQ(f.TakeToast(), "奖励领取失败");
    for (int i = 0; i < 4; ++i) {
        // Just over three seconds, so every round gets past the guard and really asks. Rounds 0 to
        // 2 show the toast and round 3 stays silent.
        f.Wait(3.1);
        ASSERT_TRUE(f.Press("MeiRiQianDao/main/LingQuBtn"));
        f.Answer("MeiRiQianDao", "no ad");
        EXPECT_EQ(f.TakeToast(), i < 3 ? "广告拉取失败" : "") << i;
    }
    EXPECT_EQ(QianDaoCount(), 0);
    EXPECT_FALSE(f.Prefs().Has("DayTime"));
}

TEST(QianDao, AStoredCountOutOfRangeReadsAsZero) {
    QianDaoFixture f;
    // Written before the start, so the game meets it as an old save. 12 lies beyond the seven-day
    // week, and the sign-in must lead to 1, not 13.
    f.Prefs().SetInt("LeiJiQDHB", 12);
    f.StartUp();
    f.SignIn();
    EXPECT_EQ(QianDaoCount(), 1);
    EXPECT_EQ(f.MarksShown(), 1);
}

}  // namespace
}  // namespace gp::testing
