// The daily dividend: the tiers per second, the automatic run of a new server day, the seconds
// left resuming on the same day, extensions by video (three a day, lengthening a run that is
// going), what a restart shows once they are used, and what is stored at each second.
#include <gtest/gtest.h>

#include "MeiRiFixture.h"
#include "daily/MeiRiFenHongView.h"

namespace gp::testing {
namespace {

// Drives the view through the real start-up and panel presses. Preferences have to be written
// before Begin, because the start-up reads them to choose between a new run, a resumed one and
// none.
struct FenHongFixture : MeiRiFixture {
    // With "1" stored, a run starts by itself during Begin; tests that need an idle view put "0"
    // back first.
    FenHongFixture() { Prefs().SetText("FirstcomeFenHong", "1"); }
    // Start-up, then the frames the view takes to be made and to hear the time service.
    void Begin() {
        StartUp();
        Frames(3);
    }
    // Starts again on the same store, with the extra frames that a plain Restart does not run.
    void Again() {
        game.reset();
        Begin();
    }
    MeiRiFenHongView& View() { return *MeiRiFenHongView::Instance.Get(); }
    std::string Left() { return View().shengyutime->text; }
    void OpenPanel() {
        if (!View().main->ActiveSelf()) {
            EXPECT_TRUE(Press("OpenMeiRiFenHongView"));
        }
    }
    // A failed ASSERT in here leaves only this helper, so the calling test still carries on.
    void Extend() {
        OpenPanel();
        // Drops the calls recorded so far, so the check below sees the request of this press
        // alone.
        Host().TakeCalls();
        ASSERT_TRUE(Press("MeiRiFenHongView/main/OnClickAddBtn"));
        ASSERT_EQ(VideoRequests(), std::vector<std::string>{"MeiRiFenHongView"});
        Answer("MeiRiFenHongView", "suss");
    }
};

TEST(FenHong, EachSecondPaysTheAmountOfTheBalancesTier) {
    struct Case {
        float balance;
        float perSecond;
    };
    // The values sit on both sides of each limit: 90 already earns the lower amount, and from 99
    // on the run still counts down but pays nothing.
    for (Case c : {Case{0, 0.003f}, Case{89.9f, 0.003f}, Case{90, 0.0008f}, Case{98.9f, 0.0008f}, Case{99, 0}, Case{120, 0}}) {
        FenHongFixture f;
        f.Prefs().SetFloat("playerYuE", c.balance);
        f.Begin();
        ASSERT_TRUE(f.View().Running()) << c.balance;
        // The first second is paid as soon as the run starts, while the text still reads 300, so
        // after n seconds n + 1 amounts are in.
        EXPECT_NEAR(T.playerYuE, c.balance + c.perSecond, 1e-4) << c.balance;
        EXPECT_EQ(f.Left(), "剩余300秒");
        f.Wait(1);
        EXPECT_EQ(f.Left(), "剩余299秒");
        EXPECT_NEAR(T.playerYuE, c.balance + 2 * c.perSecond, 1e-4) << c.balance;
    }
    // Crossing 90 changes the amount from the next second on.
    FenHongFixture f;
    f.Prefs().SetFloat("playerYuE", 89.999f);
    f.Begin();
    // 89.999 + 0.003 = 90.002 at the old amount, then + 0.0008 = 90.0028 at the new one.
    EXPECT_NEAR(T.playerYuE, 90.002f, 1e-4);
    f.Wait(1);
    EXPECT_NEAR(T.playerYuE, 90.0028f, 1e-4);
}

TEST(FenHong, TheFirstStartOnlyShowsTheRunLength) {
    FenHongFixture f;
    f.Prefs().SetText("FirstcomeFenHong", "0");
    f.Begin();
    f.Wait(5);
    EXPECT_FALSE(f.View().Running());
    EXPECT_EQ(T.playerYuE, 0);
    EXPECT_EQ(f.Left(), "剩余300秒");
    EXPECT_FALSE(f.Prefs().Has("ShengYuTime"));
}

TEST(FenHong, TakingTheStartRedPacketStartsTheFirstRunAtOnce) {
    FenHongFixture f;
    f.Prefs().SetText("FirstcomeFenHong", "0");
    f.Begin();
    f.Wait(2);
    EXPECT_FALSE(f.View().Running());
    ASSERT_TRUE(f.Press("StartGiveHBView/Btn"));
    // Payments fall at 0, 1, 2 and 3 seconds, hence four amounts on top of 66; the extra half
    // second keeps the reading away from a tick.
    f.Wait(3.5);
    EXPECT_TRUE(f.View().Running());
    EXPECT_EQ(f.Left(), "剩余297秒");
    EXPECT_NEAR(T.playerYuE, 66 + 4 * 0.003f, 1e-4);
}

TEST(FenHong, EverySecondIsStoredWithTheSecondsLeftAndResumesOnTheSameDay) {
    FenHongFixture f;
    f.Begin();
    f.Wait(10.5);
    const float left = f.Prefs().GetFloat("ShengYuTime", -1);
    const float paid = f.Prefs().GetFloat("playerYuE", -1);
    // Eleven seconds are paid by now (0 to 10), and the stored figure excludes the one just paid:
    // 300 - 11 = 289.
    EXPECT_EQ(left, 289);
    EXPECT_NEAR(paid, (300 - left) * 0.003f, 1e-4) << "paid seconds and seconds left agree";

    f.Again();
    // Resuming pays a second at once, taking the stored 289 to 288 and adding one amount.
    EXPECT_EQ(f.View().RemainingSeconds(), 288);
    EXPECT_NEAR(T.playerYuE, paid + 0.003f, 1e-4);
    f.Wait(290, 0.25);
    EXPECT_FALSE(f.View().Running());
    // Both parts of the run together pay exactly 300 seconds: 300 * 0.003 = 0.9.
    EXPECT_NEAR(T.playerYuE, 0.9f, 1e-3);
    EXPECT_TRUE(f.View().onClickAd_Btn->GetNode().ActiveSelf());
    EXPECT_TRUE(f.View().onclick_txt1->GetNode().ActiveSelf());
    EXPECT_EQ(f.View().onclick_txt1->text, "点击增加300秒");
    EXPECT_FALSE(f.View().shengyutime->GetNode().ActiveSelf());

    // The next server day starts a new run and gives the extensions back.
    f.Prefs().SetInt("OnClickTime", 3);
    // The day has to change before the restart, as the start-up is what resets the used count from
    // 3 to 0.
    f.SetDay(2024, 3, 6);
    f.Again();
    EXPECT_TRUE(f.View().Running());
    EXPECT_EQ(f.View().onClickTime, 0);
    EXPECT_EQ(f.Prefs().GetInt("OnClickTime", -1), 0);
}

TEST(FenHong, ThreeExtensionsADayThenOnlyTheUsedUpTextAlsoAfterARestart) {
    FenHongFixture f;
    f.Begin();
    f.Wait(300, 0.25);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_FALSE(f.View().Running());
        f.Extend();
        EXPECT_TRUE(f.View().Running());
        EXPECT_EQ(f.Prefs().GetInt("OnClickTime", -1), i);
        EXPECT_FALSE(f.View().onClickAd_Btn->GetNode().ActiveSelf());
        f.Wait(300, 0.25);
    }
    // The button itself stays visible once the extensions are gone; only its text changes and its
    // picture goes.
    auto exhausted = [&f] {
        EXPECT_TRUE(f.View().onClickAd_Btn->GetNode().ActiveSelf());
        EXPECT_TRUE(f.View().onclick_txt2->GetNode().ActiveSelf());
        EXPECT_FALSE(f.View().onclick_txt1->GetNode().ActiveSelf());
        EXPECT_FALSE(f.View().onClickAd_img->ActiveSelf());
        EXPECT_FALSE(f.View().shengyutime->GetNode().ActiveSelf());
    };
    exhausted();
    f.OpenPanel();
    f.Host().TakeCalls();
    // The press still lands, but must not ask the host for a video.
    EXPECT_TRUE(f.Press("MeiRiFenHongView/main/OnClickAddBtn"));
    EXPECT_TRUE(f.VideoRequests().empty());

    f.Again();
    exhausted();
}

TEST(FenHong, AVideoDuringARunLengthensItInsteadOfStartingASecond) {
    FenHongFixture f;
    f.Begin();
    f.Wait(100.5);
    const float before = T.playerYuE;
    const int left = f.View().RemainingSeconds();
    // Called directly because the button is hidden while a run is going.
    f.View().OnClickAddBtn();  // asked for before the run began, answered during it
    f.Answer("MeiRiFenHongView", "suss");
    // 101 seconds are paid after 100.5, so 199 are left and become 499, stored at once without
    // waiting for the next tick.
    EXPECT_EQ(f.View().RemainingSeconds(), left + 300);
    EXPECT_EQ(f.Prefs().GetFloat("ShengYuTime", -1), static_cast<float>(left + 300));
    f.Wait(10);
    // A second run alongside the first would pay 0.06 here instead of 0.03.
    EXPECT_NEAR(T.playerYuE, before + 10 * 0.003f, 1e-4) << "one amount per second";
}

TEST(FenHong, ASecondPressWithinThreeSecondsFloatsTheTipAndBadStoredSecondsReadAsNone) {
    FenHongFixture f;
    // Matches the fixture's day, so the start counts as the same day and reads the stored seconds;
    // -40 then gives no run.
    f.Prefs().SetText("ServerTimeNow", "2024-03-05");
    f.Prefs().SetFloat("ShengYuTime", -40);
    f.Begin();
    EXPECT_FALSE(f.View().Running());
    f.OpenPanel();
    ASSERT_TRUE(f.Press("MeiRiFenHongView/main/OnClickAddBtn"));
    ASSERT_TRUE(f.Press("MeiRiFenHongView/main/OnClickAddBtn"));
    EXPECT_NE(f.Find("MeiRiFenHongView/main/ADTip2"), nullptr);
    f.Wait(4.5);
    EXPECT_EQ(f.Find("MeiRiFenHongView/main/ADTip2"), nullptr);
    EXPECT_EQ(T.playerYuE, 0);
}

#ifndef NDEBUG
TEST(FenHong, TheDeveloperShortcutsAddToTheStoredBalance) {
    FenHongFixture f;
    // Keeps the dividend from running, since its first payment would make the sum 11.003.
    f.Prefs().SetText("FirstcomeFenHong", "0");
    f.Begin();
    f.View().HouMenAddMoney10();
    f.View().HouMenAddMoney1();
    EXPECT_NEAR(f.Prefs().GetFloat("playerYuE", 0), 11, 1e-4);
    EXPECT_EQ(f.View().playerYuE_text->text, "11.0000");
}
#endif

}  // namespace
}  // namespace gp::testing
