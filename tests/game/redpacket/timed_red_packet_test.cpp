// The timed red packet and the rain button on the game screen: first start, claims and
// their waits, restarts during a countdown, the sixth claim and the next day, bad stored
// times.
#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "app/T.h"

namespace gp::testing {
namespace {

// Presses the two countdown buttons in a running game and compares their labels with the stored
// values behind them. A claim on the timed button stores the next index and wait and draws a
// packet, which stays stored as owed until the panel pays it. Restart starts the game again on
// those values, so countdowns, owed packets and the hidden state have to survive it. A new
// calendar day clears the index and shows the button again.
TEST(TimedRedPacket, OnAFirstStartBothCountdownButtonsAreClaimable) {
    ClockFixture f;
    f.StartUp();
    EXPECT_TRUE(f.Timed().isStart);
    EXPECT_TRUE(f.Rain().isStart);
    EXPECT_EQ(f.Label("DJSHb"), "免费领取");
    EXPECT_EQ(f.Label("HbBtn"), "免费领取");
    EXPECT_TRUE(f.Shown("HbBtn/tip"));
    // DayO holds only the day of the month; DayOFull is what tells equal days of different months
    // apart.
    EXPECT_EQ(f.Prefs().GetInt("DayO", 0), 5);
    EXPECT_EQ(f.Prefs().GetText("DayOFull", ""), "2024-03-05");
}

TEST(TimedRedPacket, AClaimOpensThePlainPanelAsTheTimedSourceAndWaitsSixtySeconds) {
    ClockFixture f;
    f.StartUp();
    ASSERT_TRUE(f.Press("DJSHb"));
    EXPECT_EQ(Figure<int>("givehbType"), 1);
    EXPECT_TRUE(Figure<bool>("isOpenOnlineHB"));
    EXPECT_TRUE(Figure<bool>("isDJSHB"));
    EXPECT_NE(f.Find("GiveHBPanel"), nullptr);
    EXPECT_EQ(f.Prefs().GetInt("Index", -1), 1);
    EXPECT_EQ(f.Prefs().GetInt("OnlineHBDJSTime", -1), 60);
    EXPECT_EQ(f.Label("DJSHb"), "1:00");

    f.TakeToast();
    // The press itself succeeds but only brings up the toast; the index stays at 1, so no claim is
    // used up.
    ASSERT_TRUE(f.Press("DJSHb"));
    EXPECT_EQ(f.TakeToast(), "倒计时未结束");
    EXPECT_EQ(f.Prefs().GetInt("Index", -1), 1);

    f.Wait(1);
    EXPECT_EQ(f.Label("DJSHb"), "0:59");
    EXPECT_EQ(f.Prefs().GetInt("OnlineHBDJSTime", -1), 59);
    // One second has already passed, so this reaches 59.9 of 60 and the button must still be
    // closed.
    f.Wait(58.9);
    EXPECT_FALSE(f.Timed().isStart);
    f.Wait(0.1);
    EXPECT_TRUE(f.Timed().isStart);
    EXPECT_EQ(f.Label("DJSHb"), "免费领取");
    EXPECT_EQ(f.Prefs().GetInt("OnlineHBDJSTime", -1), 0);
}

// A game that ends while the drawn packet shows (a kill or a quit) gets the same packet at
// the next start, paid once; the claim is not given back.
TEST(TimedRedPacket, APacketClaimedButNotPaidComesBackOnceWithTheSameAmount) {
    ClockFixture f;
    f.StartUp();
    const float before = T.playerYuE;
    ASSERT_TRUE(f.Press("DJSHb"));
    ASSERT_TRUE(f.Prefs().Has("OwedHB"));
    // The default of -1 makes the next check fail if no amount was stored.
    const float owed = f.Prefs().GetFloat("OwedHB", -1);
    EXPECT_GT(owed, 0);
    EXPECT_EQ(f.Prefs().GetText("OwedHBSource", ""), "7");
    const std::string shown = f.Find("GiveHBPanel/main/getReward")->GetComponent<tk::Text>()->text;
    // Showing the packet does not settle it: two restarts bring back the same amount, and the
    // balance moves only when the panel button is pressed.
    for (int run = 0; run < 2; ++run) {
        f.Restart();
        ASSERT_TRUE(f.Shown("GiveHBPanel")) << run;
        EXPECT_EQ(f.Find("GiveHBPanel/main/getReward")->GetComponent<tk::Text>()->text, shown) << run;
        EXPECT_EQ(f.Prefs().GetInt("Index", -1), 1) << "the claim stays spent";
        EXPECT_FLOAT_EQ(T.playerYuE, before);
    }
    // The stored source "7" restores this flag, so the packet still counts as a timed one after
    // the restarts.
    EXPECT_TRUE(Figure<bool>("isOpenOnlineHB"));
    ASSERT_TRUE(f.Press("GiveHBPanel/main/doubleBtn"));
    EXPECT_FLOAT_EQ(T.playerYuE, before + owed);
    EXPECT_FALSE(f.Prefs().Has("OwedHB"));
    f.Restart();
    EXPECT_FALSE(f.Shown("GiveHBPanel"));
    EXPECT_FLOAT_EQ(T.playerYuE, before + owed);
}

// A claim while an earlier packet is still owed pays the earlier one first: neither is lost.
// An owed amount that is no amount is dropped with a log line.
TEST(TimedRedPacket, AnEarlierOwedPacketIsPaidBeforeTheNextIsDrawn) {
    ClockFixture f;
    // An owed packet from another source: "8" comes back as isOpenTargetHB, not as the timed flag.
    f.Prefs().SetFloat("OwedHB", 1.5f);
    f.Prefs().SetText("OwedHBSource", "8");
    f.StartUp();
    ASSERT_TRUE(f.Shown("GiveHBPanel"));
    EXPECT_EQ(f.Find("GiveHBPanel/main/getReward")->GetComponent<tk::Text>()->text, "1.50");
    EXPECT_TRUE(Figure<bool>("isOpenTargetHB"));
    const float before = T.playerYuE;
    // There is one stored slot for an owed packet, so the 1.5 must be paid before the new claim
    // overwrites the amount and the source.
    ASSERT_TRUE(f.Press("DJSHb"));
    EXPECT_FLOAT_EQ(T.playerYuE, before + 1.5f);
    EXPECT_EQ(f.Prefs().GetText("OwedHBSource", ""), "7");
    const float owed = f.Prefs().GetFloat("OwedHB", -1);
    ASSERT_TRUE(f.Press("GiveHBPanel/main/doubleBtn"));
    EXPECT_FLOAT_EQ(T.playerYuE, before + 1.5f + owed);

    // A negative amount is removed at the start, with no panel shown.
    f.Prefs().SetFloat("OwedHB", -3);
    f.Restart();
    EXPECT_FALSE(f.Shown("GiveHBPanel"));
    EXPECT_FALSE(f.Prefs().Has("OwedHB"));
}

TEST(TimedRedPacket, ARestartOnTheSameDayResumesFromTheStoredWholeSeconds) {
    ClockFixture f;
    f.StartUp();
    ASSERT_TRUE(f.Press("DJSHb"));
    // 42.5 seconds are left, but the last whole second stored is 43, so the countdown resumes from
    // there.
    f.Wait(17.5);
    f.Restart();
    EXPECT_EQ(f.Label("DJSHb"), "0:43");
    EXPECT_FALSE(f.Timed().isStart);
    f.Wait(43);
    EXPECT_TRUE(f.Timed().isStart);
    EXPECT_EQ(f.Timed().index, 1);
}

TEST(TimedRedPacket, AfterTheSixthClaimItHidesUntilTheNextDayEvenAcrossRestarts) {
    ClockFixture f;
    f.StartUp();
    // The waits after claims one to five; the sixth claim has none and hides the button instead.
    const int waits[] = {60, 300, 600, 600, 900};
    for (int claim = 0; claim < 5; ++claim) {
        ASSERT_TRUE(f.Press("DJSHb"));
        EXPECT_EQ(f.Prefs().GetInt("OnlineHBDJSTime", -1), waits[claim]);
        f.Wait(waits[claim], 0.25);
    }
    ASSERT_TRUE(f.Press("DJSHb"));
    EXPECT_FALSE(f.Shown("DJSHb"));
    EXPECT_EQ(f.Prefs().GetText("IsShow", ""), "false");
    f.Restart();
    EXPECT_FALSE(f.Shown("DJSHb"));

    f.Clock().Advance(std::chrono::hours(24));
    f.Restart();
    EXPECT_TRUE(f.Shown("DJSHb"));
    EXPECT_TRUE(f.Timed().isStart);
    EXPECT_EQ(f.Timed().index, 0);
    EXPECT_EQ(f.Prefs().GetText("IsShow", ""), "true");
    // A second start on the new day shows that the reset was stored and the old hidden state does
    // not return.
    f.Restart();
    EXPECT_TRUE(f.Shown("DJSHb"));
}

TEST(TimedRedPacket, TheSameDayOfTheNextMonthIsANewDay) {
    ClockFixture f;
    // The day number matches today's, so only the full date can reveal the new month. Without
    // that, the index of 5 and the hidden state would stay.
    f.Prefs().SetInt("DayO", 5);
    f.Prefs().SetText("DayOFull", "2024-02-05");
    f.Prefs().SetInt("Index", 5);
    f.Prefs().SetText("IsShow", "false");
    f.StartUp();
    EXPECT_TRUE(f.Shown("DJSHb"));
    EXPECT_EQ(f.Timed().index, 0);
    EXPECT_EQ(f.Prefs().GetText("DayOFull", ""), "2024-03-05");
}

TEST(TimedRedPacket, BadStoredRemainingTimesReadAsZero) {
    // One value below zero, one a single second over a day of 86400, and one far beyond it.
    for (int stored : {-5, 86401, 2000000000}) {
        ClockFixture f;
        f.Prefs().SetInt("DayO", 5);
        // Today's date keeps the new-day reset from clearing the bad value before it is read.
        f.Prefs().SetText("DayOFull", "2024-03-05");
        f.Prefs().SetInt("OnlineHBDJSTime", stored);
        f.StartUp();
        EXPECT_TRUE(f.Timed().isStart) << stored;
    }
    ClockFixture f;
    f.Prefs().SetInt("Day", 5);
    f.Prefs().SetText("DayFull", "2024-03-05");
    // The rain button keeps its remaining time as text, so a word that is no number has to read as
    // zero too.
    f.Prefs().SetText("GameTime", "soon");
    f.StartUp();
    EXPECT_TRUE(f.Rain().isStart);
    EXPECT_EQ(f.Label("HbBtn"), "免费领取");
}

}  // namespace
}  // namespace gp::testing
