// Calls from the game to the host through the recording fake: the wrappers' exact method
// names and argument texts, the master switch and its defaults, the queries' readings, the
// listener registration at start, the test switch and the analytics funnel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "GameFixture.h"
#include "app/GameRoot.h"
#include "app/Tools.h"
#include "bridge/AdUtility.h"
#include "bridge/ViewVideoGate.h"
#include "platform/core/RecordingHostBridge.h"

namespace gp {
namespace {

using plat::HostArg;
using testing::GameFixture;

// Start-up makes host calls of its own. They are dropped here, so Calls() starts out empty and
// tests can compare whole lists.
struct OutboundFixture : GameFixture {
    OutboundFixture() {
        StartUp();
        Host().TakeCalls();
    }
    std::vector<plat::HostCall> Calls() { return Host().TakeCalls(); }
};

// Fills in the host class, so comparing with a recorded call checks class, method and arguments
// together.
plat::HostCall Call(std::string method, std::vector<HostArg> args = {}) {
    return plat::HostCall{kHostClass, std::move(method), std::move(args)};
}

TEST(HostOutbound, StartRegistersTheListenersAndOpensTheGame) {
    // Starts from the plain fixture because OutboundFixture throws away the very calls this test
    // looks at.
    GameFixture f;
    f.StartUp();
    auto calls = f.Host().TakeCalls();
    // Checks presence only, so start-up may make further calls, and in another order, without
    // breaking the test.
    auto has = [&](const plat::HostCall& call) { return std::find(calls.begin(), calls.end(), call) != calls.end(); };
    EXPECT_TRUE(has(Call("setCoinsChangeListener", {std::string("AndroidCallBack")})));
    EXPECT_TRUE(has(Call("setVideoListener", {std::string("AndroidCallBack")})));
    EXPECT_TRUE(has(Call("setRewardRecordCallback", {std::string("TiXianPanel")})));
    EXPECT_TRUE(has(Call("openGame")));
}

TEST(HostOutbound, WrappersSendTheHostsExactForms) {
    OutboundFixture f;
    struct Case {
        std::function<void()> call;
        plat::HostCall expected;
    };
    const std::string name = "TiXianPanel";
    // Several arguments travel as one text joined by commas without spaces, and booleans are
    // written "True" and "False". Wxtx adds a fixed 6, so 30 becomes "TiXianPanel,30,6". An
    // argument's type counts as well: playRewardedVideo takes the number 2, while Vibrate sends
    // the text "50". GetHB drops its argument, and ShowHbAd(true) makes the same call as
    // playRewardedVideo(1).
    const std::vector<Case> cases{
        {[] { AdUtility::GetTaskReward(11, 2, false); }, Call("getTaskReward", {std::string("11,2,False")})},
        {[] { AdUtility::GetTaskReward(11, 1, true); }, Call("getTaskReward", {std::string("11,1,True")})},
        {[&] { AdUtility::Wxtx(name, 30); }, Call("wxtx", {std::string("TiXianPanel,30,6")})},
        {[&] { AdUtility::GetTaskState(name); }, Call("getTaskState", {name})},
        {[&] { AdUtility::GetTxRecord(name); }, Call("getTxRecord", {name})},
        {[] { AdUtility::playRewardedVideo(2); }, Call("playRewardedVideo", {2})},
        {[] { AdUtility::ShowHbAd(true); }, Call("playRewardedVideo", {1})},
        {[] { AdUtility::DestroyCardAd(); }, Call("closeHbNativeAd")},
        {[] { AdUtility::LogoutWX(); }, Call("logoutWX")},
        {[] { AdUtility::Vibrate(); }, Call("Vibrate", {std::string("50")})},
        {[] { AdUtility::OnIconClicked(); }, Call("onIconClicked")},
        {[] { AdUtility::StartTargetApk(); }, Call("startTargetApk")},
        {[] { AdUtility::GetHB("not sent"); }, Call("getHB")},
        {[] { AdUtility::Report("e"); }, Call("customerEvent", {std::string("e")})},
        {[] { AdUtility::CustomerEvent("p"); }, Call("customerEvent", {std::string("p")})},
        {[] { AdUtility::LevelStart("3"); }, Call("levelStart", {std::string("3")})},
        {[] { AdUtility::LevelComplete("3"); }, Call("levelComplete", {std::string("3")})},
        {[] { AdUtility::ErrorEvent(4, "bad"); }, Call("errorEventWithSeverity", {4, std::string("bad")})},
        {[] { AdUtility::ShowCardAd(); }, Call("showHbNativeAd", {std::string("110")})},
        {[] { AdUtility::ShowInterstitial(); }, Call("closeEvent")},
        {[] { AdUtility::ShowLittleInterstitialVideo(); }, Call("showCardAd", {1})},
        {[] { AdUtility::ShowNewLittleInterstitialVideo(); }, Call("showRealTimeCard")},
        {[] { AdUtility::NewShowVideo(); }, Call("playVideoAdForCoins")},
        {[] { AdUtility::OpenGame(); }, Call("openGame")},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].call();
        // Calls() empties the record each time, so every wrapper must send exactly one call, and a
        // stray one is blamed on the right case.
        EXPECT_EQ(f.Calls(), std::vector<plat::HostCall>{cases[i].expected}) << "case " << i;
    }

    // With the switch off none of them reaches the host.
    AdUtility::isAd = false;
    for (const auto& c : cases) c.call();
    EXPECT_TRUE(f.Calls().empty());
}

TEST(HostOutbound, QueriesMakeAnInstanceAndReadTheirAnswers) {
    OutboundFixture f;
    auto& host = f.Host();
    // Some answers are texts holding numbers, others are a real bool or int, as each query expects
    // its own kind.
    host.SetResult("getNumber", "30.5");
    host.SetResult("getCoins", "3050");
    host.SetResult("IsLow", true);
    host.SetResult("getFirstTxVideoCount", 3);
    host.SetResult("getAppInfo", "星星伙伴,iVBOR");
    host.SetResult("getHbState", "2");
    host.SetResult("isHbAvailable", "false");
    // The list of instances is never emptied here, so the check below uses the difference: seven
    // queries must add seven instances.
    const std::size_t before = host.CreatedInstances().size();  // start-up's own queries
    EXPECT_FLOAT_EQ(AdUtility::GetCoinATranCash(), 30.5f);
    EXPECT_EQ(AdUtility::GetCoin(), 3050);
    EXPECT_TRUE(AdUtility::IsLow());
    EXPECT_EQ(AdUtility::GetFirstTxVideoCount(), 3);
    EXPECT_EQ(AdUtility::GetAppInfo(), "星星伙伴,iVBOR");
    EXPECT_EQ(AdUtility::getHbState(), "2");
    EXPECT_FALSE(AdUtility::IsShowHb());
    EXPECT_EQ(host.CreatedInstances().size(), before + 7u);
    for (const auto& name : host.CreatedInstances()) EXPECT_EQ(name, kHostClass);

    // Numeric answers that are not numbers read 0.
    host.SetResult("getNumber", "lots");
    // Leading digits are not enough: the whole text has to be a number, so "12 coins" reads 0 and
    // not 12.
    host.SetResult("getCoins", "12 coins");
    EXPECT_EQ(AdUtility::GetCoinATranCash(), 0);
    EXPECT_EQ(AdUtility::GetCoin(), 0);

    // The task query: only "true" means claimed.
    for (const auto& [answer, unclaimed] : std::vector<std::pair<plat::HostResult, bool>>{
             {"true", false}, {"false", true}, {"", true}, {plat::HostResult(), true}, {"TRUE", true}}) {
        // The result is inverted: IsGainReward returns true while the reward is still unclaimed.
        // An empty answer, no answer and "TRUE" in capitals all count as unclaimed.
        host.SetResult("newTaskCompleted", answer);
        EXPECT_EQ(AdUtility::IsGainReward("11", "1"), unclaimed) << answer.AsText();
    }
    auto calls = f.Calls();
    EXPECT_EQ(calls.back(), Call("newTaskCompleted", {std::string("11,1")}));
}

TEST(HostOutbound, SwitchOffAnswersTheDefaultsButAsksTheDirectQueries) {
    OutboundFixture f;
    // The prepared answers differ from the defaults, 99 against 0 and "false" against true, so a
    // default seen below cannot have come from the host.
    f.Host().SetResult("getNumber", "99");
    f.Host().SetResult("isCarpPlayable", "false");
    AdUtility::isAd = false;
    EXPECT_TRUE(AdUtility::IsShowVideo());
    EXPECT_TRUE(AdUtility::IsShowHb());
    EXPECT_EQ(AdUtility::getHbState(), "1");
    EXPECT_EQ(AdUtility::GetCoinATranCash(), 0);
    EXPECT_EQ(AdUtility::GetCoin(), 0);
    EXPECT_FALSE(AdUtility::IsGainReward("11", "1"));
    EXPECT_FALSE(AdUtility::IsAd());
    EXPECT_TRUE(f.Calls().empty());

    // These three ignore the switch and still reach the host. Only the calls are checked, as no
    // answers were prepared for them.
    AdUtility::IsLow();
    AdUtility::GetFirstTxVideoCount();
    AdUtility::GetAppInfo();
    EXPECT_EQ(f.Calls(), (std::vector<plat::HostCall>{Call("IsLow"), Call("getFirstTxVideoCount"), Call("getAppInfo")}));
}

TEST(HostOutbound, ViewVideoAsksForTheObjectsVideoOrTellsItIsNotLoaded) {
    OutboundFixture f;
    // "suss" is the answer that lets the video be shown, so the query is followed by showVideo for
    // the same object.
    f.Host().SetResult("isCarpPlayable", "suss");
    AdUtility::ShowVideo("GameOverView");
    EXPECT_EQ(f.Calls(), (std::vector<plat::HostCall>{Call("isCarpPlayable"),
                                                        Call("showVideo", {std::string("GameOverView")})}));

    // With another answer the second call becomes initVideo, and the player is told that the ad is
    // not loaded.
    f.Host().SetResult("isCarpPlayable", "loading");
    AdUtility::ShowVideo("GameOverView");
    EXPECT_EQ(f.Calls(), (std::vector<plat::HostCall>{Call("isCarpPlayable"),
                                                        Call("initVideo", {std::string("GameOverView")})}));
    EXPECT_EQ(f.View().tipText->text, "广告未加载");
}

TEST(HostOutbound, TheShakeOfTheSecondUtilityStaysOff) {
    OutboundFixture f;
    MirvoUtility::SendShakeEvent("50");
    EXPECT_TRUE(f.Calls().empty());
    // The host has no prepared answer for this query, so it reads as empty text, but the call
    // itself is still made.
    EXPECT_EQ(MirvoUtility::GetMessageToAnroid("getHbState"), "");
    EXPECT_EQ(f.Calls(), std::vector<plat::HostCall>{Call("getHbState")});
}

TEST(HostOutbound, TestSwitchComesFromTheDeveloperFlagOnly) {
    {
        GameFixture f;
        // Stored before StartUp, so a start that read the flag from the preferences would find it.
        f.Prefs().SetText("istest", "True");
        f.StartUp();
        auto* root = GameRoot::Instance.Get();
        EXPECT_FALSE(root->istest);
        // Tries the flag both as a method name and as the text of another message. Both are posted
        // before the frame that handles them.
        f.Host().PostMessage({"GameRoot", "istest", "true"});
        f.Host().PostMessage({"GameRoot", "Wakeup", "istest"});
        f.Frames(1);
        EXPECT_FALSE(root->istest);
    }
    // The first game ended with the block above, so GameRoot::Instance now belongs to this one.
    GameFixture f;
    GameOptions options;
    options.testMode = true;
    f.StartUp(options);
    EXPECT_TRUE(GameRoot::Instance.Get()->istest);
}

TEST(HostOutbound, AnalyticsEventsReachTheirLogAndNotTheHost) {
    OutboundFixture f;
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    auto& log = AnalyticsLog();
    // The analytics logger outlives the test, so the extra sink is taken off again as soon as the
    // four events are written.
    log.sinks().push_back(sink);
    T.Report("signin_show");
    T.ReportUse("boom", "1", "0", "3", "0");
    T.ReportBonus("3", "0.50", "3", "0");
    T.ReportXH("x");
    log.sinks().pop_back();
    auto lines = sink->last_formatted();
    // Must hold before the lines are indexed, and it also shows that each event writes one line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("signin_show"), std::string::npos);
    EXPECT_NE(lines[1].find("use boom amount 1 coin 0 level 3"), std::string::npos);
    EXPECT_NE(lines[2].find("bonus source 3 coin 0.50"), std::string::npos);
    EXPECT_TRUE(f.Calls().empty());
}

TEST(ViewVideoGate, ThreeSecondGuardAndTheStatusProtocol) {
    OutboundFixture f;
    f.Host().SetResult("isCarpPlayable", "suss");
    ViewVideoGate gate;
    int tips = 0;
    // Counts only showVideo calls for this object and empties the record, so each check covers
    // just the press before it and skips the isCarpPlayable query.
    auto videos = [&] {
        int n = 0;
        for (const auto& call : f.Calls()) n += call == Call("showVideo", {std::string("QianDaoView")});
        return n;
    };
    gate.Press("QianDaoView", [&] { ++tips; });
    EXPECT_EQ(videos(), 1);
    gate.Update(1.5f);
    // Only 1.5 seconds after the first press, so the gate runs the tip callback and asks for no
    // video.
    gate.Press("QianDaoView", [&] { ++tips; });
    EXPECT_EQ(videos(), 0);
    EXPECT_EQ(tips, 1);
    // The refused press did not restart the count.
    gate.Update(1.4f);
    EXPECT_FALSE(gate.isthreeOk);
    // 1.5 + 1.4 = 2.9 seconds is still too early, and this 0.1 completes the three. Had the
    // refused press restarted the count, only 1.5 seconds would have passed by now.
    gate.Update(0.1f);
    EXPECT_TRUE(gate.isthreeOk);
    // No tip callback is needed here, since an accepted press does not call it.
    gate.Press("QianDaoView", nullptr);
    EXPECT_EQ(videos(), 1);

    using Outcome = ViewVideoGate::Outcome;
    // Hides the window after reading it, so a toast left from one answer is not taken for the next
    // one's. An empty text means that nothing was shown.
    auto toast = [&] {
        std::string shown = f.View().tipWindow->ActiveSelf() ? f.View().tipText->text : "";
        f.View().tipWindow->SetActive(false);
        return shown;
    };
    // Each answer to a video asked for.
    auto answer = [&](const std::string& status, bool reset) {
        // Asked() comes before every status, so each one counts as the answer to a video of its
        // own.
        gate.Asked();
        return gate.OnStatus(status, reset);
    };
    std::vector<std::string> toasts;
    // The first three "no ad" answers in a row show the toast. The fourth still returns NoAd, but
    // silently.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(answer("no ad", true), Outcome::NoAd);
        toasts.push_back(toast());
    }
    EXPECT_EQ(toasts, (std::vector<std::string>{"广告拉取失败", "广告拉取失败", "广告拉取失败", ""}));
    // With reset false a granted video leaves the count at 4. With reset true the next answers
    // bring it back to 0, and after that "no ad" shows its toast again.
    EXPECT_EQ(answer("suss", false), Outcome::Granted);
    EXPECT_EQ(gate.addnoAD, 4);
    EXPECT_EQ(answer("false", true), Outcome::Failed);
    EXPECT_EQ(toast(), "奖励领取失败");
    EXPECT_EQ(gate.addnoAD, 0);
    EXPECT_EQ(answer("no ad", true), Outcome::NoAd);
    EXPECT_EQ(toast(), "广告拉取失败");
    EXPECT_EQ(answer("suss", true), Outcome::Granted);
    EXPECT_EQ(gate.addnoAD, 0);
    // Unlike "false", "error" is ignored and shows no toast.
    EXPECT_EQ(answer("error", true), Outcome::Ignored);
    EXPECT_EQ(toast(), "");
}

}  // namespace
}  // namespace gp
