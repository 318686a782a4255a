// The red-packet rain and its button: one rain per arming, the introduction and countdown,
// the falling red packets, the video, the payment through the plain panel, the re-arming
// and the ways out (close control, the host's pause, a kill during the rain).
#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "app/T.h"
#include "platform/core/RecordingHostBridge.h"
#include "redpacket/RedRainPanel.h"

namespace gp::testing {
namespace {

// From the press to the end of the rain: introduction, countdown, five seconds of rain and
// the half second before the video request.
constexpr double kIntro = 2;
constexpr double kCountdown = 3.8;
constexpr double kToVideo = kIntro + kCountdown + 5.5;

struct RainFixture : ClockFixture {
    RedRainPanel& StartRain() {
        Host().SetResult("isCarpPlayable", "suss");  // the host has a video ready
        StartUp();
        Host().TakeCalls();
        EXPECT_TRUE(Press("HbBtn"));
        return *RedRainPanel::Instance.Get();
    }
    // The rain's asks for its video by object name.
    int ViewVideoRequests() {
        int n = 0;
        for (const auto& call : Host().TakeCalls()) {
            n += (call.method == "showVideo" || call.method == "initVideo") &&
                 call.args == std::vector<plat::HostArg>{std::string("RedRainPanel")};
        }
        return n;
    }
};

TEST(RedRain, APressStartsOneRainThatAsksForItsVideoAtTheEnd) {
    RainFixture f;
    RedRainPanel& panel = f.StartRain();
    EXPECT_TRUE(f.Shown("RedRainPanel"));
    EXPECT_TRUE(Figure<bool>("OpenRedRainPanel"));
    EXPECT_TRUE(Figure<bool>("isOpenRedRainHB"));
    EXPECT_TRUE(f.Shown("RedRainPanel/startImgs"));
    EXPECT_EQ(f.Prefs().GetInt("ClickCount", 0), 1);
    // A second press before the button is re-armed does nothing.
    ASSERT_TRUE(f.Press("HbBtn"));
    EXPECT_EQ(f.Prefs().GetInt("ClickCount", 0), 1);

    f.Wait(kIntro + 0.05);
    EXPECT_FALSE(f.Shown("RedRainPanel/startImgs"));
    EXPECT_TRUE(f.Shown("RedRainPanel/number3"));
    f.Wait(kCountdown);
    EXPECT_TRUE(panel.isStart);
    f.Wait(5);
    EXPECT_FALSE(panel.isStart);
    EXPECT_EQ(panel.Made(), 10);
    EXPECT_EQ(f.ViewVideoRequests(), 0);
    f.Wait(0.5);
    EXPECT_EQ(f.ViewVideoRequests(), 1);
    EXPECT_TRUE(f.Shown("RedRainPanel/obtainTipsPanel"));
    EXPECT_EQ(f.Prefs().GetInt("GameTime", 0), 300);
    EXPECT_FALSE(f.Rain().isStart);
}

TEST(RedRain, ATappedRedPacketBurstsAndGoesAQuarterSecondLaterTheOthersLeaveAfterTwoSeconds) {
    RainFixture f;
    f.StartRain();
    f.Wait(kIntro + kCountdown + 0.6);
    ASSERT_NE(f.Find("RedItem0"), nullptr);
    ASSERT_NE(f.Find("RedItem1"), nullptr);
    ASSERT_TRUE(f.Press("RedItem1"));
    EXPECT_TRUE(f.Shown("RedItem1/fx"));
    f.Wait(0.24);
    EXPECT_NE(f.Find("RedItem1"), nullptr);
    f.Wait(0.02);
    EXPECT_EQ(f.Find("RedItem1"), nullptr);
    // RedItem0 fell from the start of the rain: gone 2 s after it began.
    f.Wait(2 - 0.6 - 0.26 - 0.02);
    EXPECT_NE(f.Find("RedItem0"), nullptr);
    f.Wait(0.04);
    EXPECT_EQ(f.Find("RedItem0"), nullptr);
    EXPECT_FLOAT_EQ(T.playerYuE, 0);  // a tap pays nothing
}

TEST(RedRain, AWatchedVideoPaysThroughThePlainPanelAndTheButtonWaitsExactly300Seconds) {
    RainFixture f;
    f.StartRain();
    f.Wait(kToVideo);
    f.game->Scene().SendMessage("RedRainPanel", "VideoCallback", "suss");
    f.Frames(1);
    EXPECT_FALSE(f.Shown("RedRainPanel"));
    EXPECT_FALSE(Figure<bool>("OpenRedRainPanel"));
    EXPECT_TRUE(Figure<bool>("isOpenRedRainHB"));  // the plain panel's payment reports the rain
    EXPECT_TRUE(Figure<bool>("isDJSHB"));
    EXPECT_NE(f.Find("GiveHBPanel"), nullptr);
    f.Wait(300 - 0.1, 0.25);
    EXPECT_FALSE(f.Rain().isStart);
    f.Wait(0.1);
    EXPECT_TRUE(f.Rain().isStart);
    EXPECT_EQ(f.Rain().clickCount, 0);
    EXPECT_TRUE(f.Shown("HbBtn/tip"));
    // Armed again: the next press starts the next rain.
    ASSERT_TRUE(f.Press("HbBtn"));
    EXPECT_TRUE(f.Shown("RedRainPanel"));
}

TEST(RedRain, FailedVideosCloseThePanelWithoutPaymentAndLeaveTheButtonCounting) {
    for (const char* status : {"no ad", "false"}) {
        SCOPED_TRACE(status);
        RainFixture f;
        f.StartRain();
        f.Wait(kToVideo);
        f.game->Scene().SendMessage("RedRainPanel", "VideoCallback", status);
        f.Frames(1);
        EXPECT_FALSE(f.Shown("RedRainPanel"));
        EXPECT_FALSE(Figure<bool>("isOpenRedRainHB"));
        EXPECT_EQ(f.Find("GiveHBPanel"), nullptr);
        EXPECT_FALSE(f.Rain().isStart);
        EXPECT_EQ(f.TakeToast(), std::string(status) == "no ad" ? "广告拉取失败" : "奖励领取失败");
    }
}

TEST(RedRain, AnAnswerBeforeTheRainAskedChangesNothing) {
    RainFixture f;
    f.StartRain();
    f.Wait(kIntro + 1);
    f.game->Scene().SendMessage("RedRainPanel", "VideoCallback", "suss");
    f.Frames(1);
    EXPECT_TRUE(f.Shown("RedRainPanel"));
    EXPECT_EQ(f.Find("GiveHBPanel"), nullptr);
}

TEST(RedRain, ClosingEarlyOrAPauseReArmsTheButtonAndClearsTheRainSource) {
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "pause" : "close control");
        RainFixture f;
        f.StartRain();
        if (pause) {
            f.Wait(kIntro + kCountdown + 1);
            f.game->Scene().SendMessage("StarGameMainView", "onPause", "");
        } else {
            f.Wait(kToVideo);
            ASSERT_TRUE(f.Press("RedRainPanel/obtainTipsPanel/closeBtn"));
        }
        f.Frames(1);
        EXPECT_FALSE(f.Shown("RedRainPanel"));
        EXPECT_FALSE(Figure<bool>("OpenRedRainPanel"));
        EXPECT_FALSE(Figure<bool>("isOpenRedRainHB"));
        EXPECT_EQ(f.Find("RedItem0"), nullptr);
        EXPECT_EQ(f.Prefs().GetInt("GameTime", 0), 300);
        EXPECT_EQ(f.Find("GiveHBPanel"), nullptr);
        // A late answer to a closed panel reaches nobody.
        EXPECT_FALSE(f.game->Scene().SendMessage("RedRainPanel", "VideoCallback", "suss"));
    }
}

// A rain counted and ended by a kill is offered again at the next start, counted once; its
// packet, once the video paid for it, is owed until the plain panel pays it.
TEST(RedRain, AKillDuringTheRainOffersThatRainAgainAndItsPacketIsPaidOnce) {
    RainFixture f;
    f.StartRain();
    f.Wait(kIntro + 1);
    EXPECT_EQ(f.Prefs().GetInt("HBRainOwed", 0), 1);
    f.Restart();
    EXPECT_FALSE(f.Shown("RedRainPanel"));
    EXPECT_EQ(f.Label("HbBtn"), "免费领取");
    ASSERT_TRUE(f.Press("HbBtn"));
    EXPECT_TRUE(f.Shown("RedRainPanel"));
    EXPECT_EQ(f.Prefs().GetInt("ClickCount", 0), 1) << "the same rain, not a second one";

    const float before = T.playerYuE;
    f.Wait(kToVideo);
    f.game->Scene().SendMessage("RedRainPanel", "VideoCallback", "suss");
    f.Frames(1);
    EXPECT_EQ(f.Prefs().GetInt("HBRainOwed", 1), 0);
    ASSERT_TRUE(f.Prefs().Has("OwedHB"));
    EXPECT_EQ(f.Prefs().GetText("OwedHBSource", ""), "6");
    const float owed = f.Prefs().GetFloat("OwedHB", -1);
    f.Restart();
    EXPECT_NE(f.Label("HbBtn"), "免费领取") << "the rain is over";
    ASSERT_TRUE(f.Shown("GiveHBPanel"));
    ASSERT_TRUE(f.Press("GiveHBPanel/main/doubleBtn"));
    EXPECT_FLOAT_EQ(T.playerYuE, before + owed);
    f.Restart();
    EXPECT_FALSE(f.Shown("GiveHBPanel"));
    EXPECT_FLOAT_EQ(T.playerYuE, before + owed);
}

// The button asks for no video: a video answer to it, of any kind, starts no rain; a press
// does.
TEST(RedRain, AVideoAnswerNobodyAskedForStartsNoRain) {
    RainFixture f;
    f.StartUp();
    for (const char* status : {"no ad", "suss", "suss"}) {
        f.game->Scene().SendMessage("HbBtn", "VideoCallback", status);
        f.Frames(1);
        EXPECT_FALSE(f.Shown("RedRainPanel")) << status;
        EXPECT_EQ(f.Prefs().GetInt("ClickCount", 0), 0) << status;
    }
    ASSERT_TRUE(f.Press("HbBtn"));
    f.Frames(1);
    EXPECT_TRUE(f.Shown("RedRainPanel"));
    EXPECT_EQ(f.Prefs().GetInt("ClickCount", 0), 1);
}

}  // namespace
}  // namespace gp::testing
