// Messages from the host through the recording fake: the rewarded-video callback and its
// one-shot rule, the coin result's seven steps and its routing by reward type and
// modularType, the WeChat login and logout, and the entry points of GameRoot and the game
// view.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "GameFixture.h"
#include "app/GameRoot.h"
#include "app/HostRoutes.h"
#include "bridge/AndroidCallBack.h"
#include "bridge/GameViewHost.h"
#include "bridge/WeChatCallBack.h"
#include "platform/core/FakeWebClient.h"
#include "platform/core/PrefStore.h"
#include "platform/core/RecordingHostBridge.h"
#include "props/ExplainPanel.h"
#include "toolkit/DrawList.h"
#include "wallet/FailurePanel.h"
#include "wallet/TiXianPanel.h"

namespace gp {
namespace {

using testing::GameFixture;

// The constructor starts the game and throws away the host calls made so far, so Methods() later
// reports only what the test's own messages caused.
struct InboundFixture : GameFixture {
    InboundFixture() {
        StartUp();
        Host().TakeCalls();
    }
    AndroidCallBack& Receiver() { return *AndroidCallBack::Instance.Get(); }
    // Posts the message and runs one frame, which gives the game its turn to handle it, so a test
    // can check the effects as soon as this returns.
    void Send(const std::string& object, const std::string& method, const std::string& text = {}) {
        Host().PostMessage({object, method, text});
        Frames(1);
    }
    // Taking the calls also empties the record, so each use covers only the time since the last
    // one. Order and repeats are kept, arguments are dropped.
    std::vector<std::string> Methods() {
        std::vector<std::string> names;
        for (const auto& call : Host().TakeCalls()) names.push_back(call.method);
        return names;
    }
    // Counts how often the pending callback ran, and with what.
    std::vector<std::string> granted;
    // Appends rather than setting a flag, so a second grant would show up as a second entry. The
    // callback holds the fixture's address, so the fixture has to stay alive while a request is
    // pending.
    void Request() {
        Receiver().InitActon([this](const std::string& status) { granted.push_back(status); });
    }
};

// A coin result with the fields every result must carry (0 unless given).
std::string Coin(nlohmann::json fields) {
    // Coin({}) arrives as JSON null, so it is made an object before the required fields are filled
    // in.
    if (fields.is_null()) fields = nlohmann::json::object();
    // For example, {"number": 50} goes out with rewardType 0 and totalNumber 0 added, so such a
    // result also reports a total of 0.
    for (const char* required : {"rewardType", "number", "totalNumber"}) {
        if (!fields.contains(required)) fields[required] = 0;
    }
    return fields.dump();
}

TEST(AndroidCallBack, OnlyTheLastRequestIsPendingAndItRunsOnce) {
    InboundFixture f;
    std::vector<std::string> first;
    // This callback is replaced by the next InitActon before any answer comes, so its list must
    // stay empty to the end.
    f.Receiver().InitActon([&](const std::string& s) { first.push_back(s); });
    f.Request();
    EXPECT_TRUE(f.Receiver().loadingPanel->ActiveSelf());

    // A video success and then the coin result of the same video: one grant.
    f.Send("AndroidCallBack", "onVideoCoinsCallBack", "suss");
    EXPECT_FALSE(f.Receiver().loadingPanel->ActiveSelf());
    // A coin result of type 1 can itself run a pending callback, as the malformed-result test
    // below relies on. The single entry in granted therefore shows that the video answer had
    // already used up the request.
    f.Send("AndroidCallBack", "onCoinCallBack", Coin({{"rewardType", 1}, {"number", 500}}));
    f.Send("AndroidCallBack", "onVideoCoinsCallBack", "suss");
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(f.granted, std::vector<std::string>{"suss"});
}

TEST(AndroidCallBack, AFailedVideoGrantsNothingNowOrLater) {
    // The last status belongs to no named outcome, yet it must also hide the loading panel and
    // drop the request. Each status gets a fresh game, so nothing pending carries over to the
    // next.
    for (const char* status : {"false", "no ad", "error", "other"}) {
        InboundFixture f;
        f.Request();
        f.Send("AndroidCallBack", "onVideoCoinsCallBack", status);
        EXPECT_FALSE(f.Receiver().loadingPanel->ActiveSelf()) << status;
        // An unrelated coin result afterwards must not grant the failed request.
        f.Send("AndroidCallBack", "onCoinCallBack", Coin({{"rewardType", 0}, {"number", 5}}));
        EXPECT_TRUE(f.granted.empty()) << status;
    }
}

TEST(AndroidCallBack, CoinResultUpdatesTotalsCounterAndStoreWithoutAPendingRequest) {
    InboundFixture f;
    int refreshed = 0;
    Routes().Replace(kRefreshTiXianPanel, std::function<void()>([&] { ++refreshed; }));
    // Type 7 has no case in the routing table below, and the totals are still taken over. The 40
    // ends up in coinCount, while 12345 must reach the receiver's field, the stored PlayerGold and
    // the counter on screen.
    f.Send("AndroidCallBack", "onCoinCallBack",
           Coin({{"rewardType", 7}, {"number", 40}, {"totalNumber", 12345}, {"totalAmount", 123}}));
    EXPECT_EQ(f.Methods(), std::vector<std::string>{"getTaskState"});
    EXPECT_EQ(f.Receiver().totalNumber, 12345);
    EXPECT_FLOAT_EQ(f.Receiver().totalAmount, 123);
    EXPECT_EQ(f.Receiver().coinCount, 40);
    EXPECT_EQ(f.Prefs().GetInt("PlayerGold", 0), 12345);
    EXPECT_EQ(refreshed, 1);
    // The game screen's coin counter shows the total.
    tk::Node* counter = f.Find("StarGameMainView/goldTxt");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetComponent<tk::Text>()->text, "12345");
}

TEST(AndroidCallBack, MalformedCoinResultsChangeNothing) {
    InboundFixture f;
    f.Request();
    // A non-zero start value makes a wrongly accepted payload visible, because a missing
    // totalNumber would read as 0 and overwrite the 7.
    f.Receiver().totalNumber = 7;
    // In turn: no text, a video status, a number given as text, a cut-off object, and valid JSON
    // that is not an object.
    for (const char* payload : {"", "suss", R"({"number":"500"})", R"({"number":5)", "[]"}) {
        f.Send("AndroidCallBack", "onCoinCallBack", payload);
    }
    EXPECT_TRUE(f.granted.empty());
    EXPECT_EQ(f.Receiver().totalNumber, 7);
    // Asks whether the key exists at all, since a stored 0 would already mean that a bad result
    // had been written.
    EXPECT_FALSE(f.Prefs().Has("PlayerGold"));
    // The one request is still waiting for a real answer.
    f.Send("AndroidCallBack", "onCoinCallBack", Coin({{"rewardType", 1}}));
    EXPECT_EQ(f.granted, std::vector<std::string>{"suss"});
}

TEST(AndroidCallBack, CoinResultsGoWhereTheirTypeAndTheWaitingActivitySay) {
    // modularType is set on the receiver before the result arrives and modularAfter is what must
    // be left afterwards. shown lists the routes that ran, in order, each with the one argument
    // that tells the cases apart.
    struct Case {
        nlohmann::json coin;
        int modularType;
        std::vector<std::string> shown;
        int modularAfter;
    };
    // Type 0 shows the task panel for 11 coins but nothing for 10. Type 1 shows the reward panel
    // when impReward is given. A waiting modularType of 2 then also starts the turntable with
    // number, so 300 and 320 appear in that order, and the value returns to 0. A 1 is cleared
    // without showing anything, and a 5 is left alone. Type 2 first switches the offer off, then
    // isMulti chooses between the install panel with installReward 60 and the task panel with
    // number 90.
    const std::vector<Case> cases{
        {{{"rewardType", 0}, {"number", 10}}, 0, {}, 0},
        {{{"rewardType", 0}, {"number", 11}}, 0, {"task 11"}, 0},
        {{{"rewardType", 1}, {"impReward", 300}, {"clickReward", 20}, {"amount", 3}}, 0, {"reward 300"}, 0},
        {{{"rewardType", 1}, {"number", 320}, {"impReward", 300}}, 2, {"reward 300", "turntable 320"}, 0},
        {{{"rewardType", 1}, {"number", 320}}, 1, {}, 0},
        {{{"rewardType", 1}, {"number", 320}}, 5, {}, 5},
        {{{"rewardType", 2}, {"number", 90}, {"isMulti", false}}, 0, {"offer off", "task 90"}, 0},
        {{{"rewardType", 2}, {"number", 90}, {"isMulti", true}, {"installReward", 60}}, 0, {"offer off", "install 60"}, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        InboundFixture f;
        std::vector<std::string> shown;
        HostRoutes& routes = Routes();
        // All five routes write to one list, so the comparison checks the order between routes as
        // well as which of them ran.
        routes.Replace(kShowRewardPanel, std::function<void(int, int, float, int, int)>([&](int imp, int, float, int, int) {
                           shown.push_back("reward " + std::to_string(imp));
                       }));
        routes.Replace(kShowTaskRewardPanel,
                       std::function<void(int, float)>([&](int coins, float) { shown.push_back("task " + std::to_string(coins)); }));
        // Only the fourth argument is recorded, because it is the one that must carry
        // installReward.
        routes.Replace(kShowInstallRewardPanel, std::function<void(int, int, int, int, int)>([&](int, int, int, int install, int) {
                           shown.push_back("install " + std::to_string(install));
                       }));
        routes.Replace(kInstallOfferActive,
                       std::function<void(bool)>([&](bool open) { shown.push_back(open ? "offer on" : "offer off"); }));
        routes.Replace(kStartTurntable,
                       std::function<void(int)>([&](int coins) { shown.push_back("turntable " + std::to_string(coins)); }));
        f.Receiver().modularType = cases[i].modularType;
        f.Send("AndroidCallBack", "onCoinCallBack", Coin(cases[i].coin));
        EXPECT_EQ(shown, cases[i].shown) << "case " << i;
        EXPECT_EQ(f.Receiver().modularType, cases[i].modularAfter) << "case " << i;
    }
}

TEST(AndroidCallBack, TheShortfallPanelIsRefreshedOnlyWhileItShows) {
    InboundFixture f;
    // The answer is set before the button is pressed, so a query made while the panel opens
    // already reads 29.
    f.Host().SetResult("getNumber", plat::HostResult(std::string("29")));
    ASSERT_TRUE(f.Find("goTiXian")->GetComponent<tk::Button>()->Press());
    f.Frames(1);
    FailurePanel* failure = TiXianPanel::Instance.Get()->failurePanel;
    ASSERT_NE(failure, nullptr);
    failure->GetNode().SetActive(true);
    // The marker text tells whether a refresh ran: a refresh overwrites it, and a skipped one
    // leaves it standing. The same marker serves both halves of the test, with only the panel's
    // visibility changed.
    failure->contentTxt->text = "stale";
    f.Send("AndroidCallBack", "onCoinCallBack", Coin({}));
    EXPECT_NE(failure->contentTxt->text, "stale");
    failure->GetNode().SetActive(false);
    failure->contentTxt->text = "stale";
    f.Send("AndroidCallBack", "onCoinCallBack", Coin({}));
    EXPECT_EQ(failure->contentTxt->text, "stale");
}

// Lines the default log took while `run` ran.
template <class F>
std::vector<std::string> Logged(F run) {
    // The ring keeps the last 16 lines, so a run that logs more would lose its earliest ones and
    // make counts too low.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    auto& log = *spdlog::default_logger();
    // The level is lowered or raised to info for the run and put back afterwards, so the captured
    // lines do not depend on the level in force before.
    const auto level = log.level();
    log.set_level(spdlog::level::info);
    log.sinks().push_back(sink);
    run();
    // Removes whichever sink is last, so run must not leave sinks of its own on the default
    // logger.
    log.sinks().pop_back();
    log.set_level(level);
    // The lines come back fully formatted, with the logger's pattern around the message, which is
    // why callers search in them instead of comparing whole lines.
    return sink->last_formatted();
}

TEST(AndroidCallBack, AnAnswerNobodyTakesIsLoggedOnceAndChangesNothing) {
    // Counts outside the panel, which the test destroys.
    static int shown;
    // The static keeps its value if the test is run again in the same process, so it is reset
    // here. It has to be static because a local struct's method cannot use the automatic variables
    // of the enclosing function.
    shown = 0;
    struct Panel : tk::Component {
        void Show(int, float) { ++shown; }
    };
    InboundFixture f;
    tk::Node& node = f.game->Scene().Root().AddChild("TaskRewardPanel");
    auto& panel = node.AddComponent<Panel>();
    // The route is given a handle and a method instead of a lambda, so the table can notice that
    // the component has gone.
    Routes().Replace(kShowTaskRewardPanel, panel.GetHandle<Panel>(), &Panel::Show);
    // With rewardType filled in as 0, the 50 coins go to the task panel route, which is the one
    // replaced above.
    f.Send("AndroidCallBack", "onCoinCallBack", Coin({{"number", 50}}));
    EXPECT_EQ(shown, 1);

    // The component is gone: the same answer shows nothing, in one line, and the totals of
    // the result itself are kept as ever.
    node.Destroy();
    // Lets a frame pass after Destroy, so the component is gone before the next answer arrives.
    f.Frames(1);
    // The default of -1 tells a missing key from a stored 0. Both results carry totalNumber 0, so
    // the stored value must be the same after the second one.
    const int stored = f.Prefs().GetInt("PlayerGold", -1);
    auto lines = Logged([&] { f.Send("AndroidCallBack", "onCoinCallBack", Coin({{"number", 50}})); });
    // Counts only the lines that name this route, as other log lines during the message do not
    // matter here.
    auto gone = std::ranges::count_if(lines, [](const std::string& l) { return l.find(std::string(kShowTaskRewardPanel.name)) != std::string::npos; });
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(f.Prefs().GetInt("PlayerGold", -1), stored);

    // A route nobody registered: one line, nothing run, and the table stays as it was.
    constexpr HostRoute<int> kNobody{"Nobody.Answers"};
    // Starts as true, so the false checked below can only have come from Answer.
    bool answered = true;
    lines = Logged([&] { answered = Routes().Answer(kNobody, 3); });
    EXPECT_FALSE(answered);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Nobody.Answers"), std::string::npos);
    EXPECT_EQ(shown, 1);
}

// Receiver() hides the base version, so tests on this fixture reach the WeChat receiver. The
// inherited Request() still uses the AndroidCallBack one, because neither function is virtual.
// Web() relies on the fixture having installed the fake client.
struct WeChatFixture : InboundFixture {
    plat::FakeWebClient& Web() { return static_cast<plat::FakeWebClient&>(*services.web); }
    WeChatCallBack& Receiver() { return *WeChatCallBack::Instance.Get(); }
};

TEST(WeChatCallBack, LogoutClearsTheStoredLoginAndTellsTheHostNothingElse) {
    WeChatFixture f;
    f.Prefs().SetText("UserWeChat", "https://pics.example/a.png");
    f.Prefs().SetText("UserName", "小明");
    f.Send("WeChatCallBack", "wxCallBack", "exit");
    EXPECT_EQ(f.Methods(), (std::vector<std::string>{"closeHbNativeAd", "logoutWX"}));
    // Reading with the default "x" shows that the key still exists and holds an empty text: an
    // erased key would give "x" back.
    EXPECT_EQ(f.Prefs().GetText("UserWeChat", "x"), "");
    EXPECT_EQ(f.Prefs().GetText("UserName", "x"), "");
}

TEST(WeChatCallBack, LoginShowsTheNameThenAsksTheHostAfterTheAvatar) {
    WeChatFixture f;
    f.Web().SetResponse("https://pics.example/a.png", plat::WebResult::Success("not a picture"));
    // "true" means the task reward was claimed, so both NoGet flags must end up false after the
    // two newTaskCompleted queries.
    f.Host().SetResult("newTaskCompleted", "true");
    f.Host().SetResult("IsLow", true);
    f.Host().SetResult("getFirstTxVideoCount", 3);
    f.Send("WeChatCallBack", "wxCallBack", "https://pics.example/a.png,<color=red>小明</color>,1200");
    // The label shows the nickname with each "<" replaced by its full-width form, so it cannot
    // open a colour tag. The stored UserName below keeps the text as it was received.
    EXPECT_EQ(f.Receiver().wechatName->text, "微信名：＜color=red>小明＜/color>");
    EXPECT_EQ(StarGameMainView::player_Gold, 1200);
    EXPECT_EQ(f.Prefs().GetText("UserWeChat", ""), "https://pics.example/a.png");
    EXPECT_EQ(f.Prefs().GetText("UserName", ""), "<color=red>小明</color>");
    EXPECT_EQ(f.Web().TakeRequests().size(), 1u);

    // The two waits bracket the delay: after 1.4 seconds nothing has been sent to the host, and
    // 0.2 seconds later the whole sequence has.
    f.Wait(1.4);
    EXPECT_TRUE(f.Methods().empty());
    f.Wait(0.2);
    EXPECT_EQ(f.Methods(), (std::vector<std::string>{"openGame", "newTaskCompleted", "newTaskCompleted", "IsLow",
                                                     "getFirstTxVideoCount"}));
    EXPECT_FALSE(StarGameMainView::oneHbNoGet);
    EXPECT_FALSE(StarGameMainView::twoHbNoGet);
    EXPECT_TRUE(StarGameMainView::isLow);
    EXPECT_EQ(StarGameMainView::videoCount, 3);
    // No decoder in this front end, and the bytes were no picture anyway.
    EXPECT_FALSE(f.Receiver().headSprite);
}

// Only what sits under the Canvas is in design units; anything else would be drawn in world
// units, hundreds of times too large.
TEST(WeChatCallBack, AfterLoginEverythingDrawnIsUnderTheCanvas) {
    WeChatFixture f;
    f.Send("WeChatCallBack", "wxCallBack", "x,星星玩家,10");
    // Long enough to pass the delayed step after a login, so whatever that step puts on screen is
    // checked too.
    f.Wait(2);
    for (const tk::DrawItem& item : tk::BuildDrawList(f.game->Scene()).items) {
        // Climbs the parents until a node named Canvas is found. Running past the root leaves
        // null, which is the failing case.
        const tk::Node* n = item.node;
        while (n && n->Name() != "Canvas") n = n->Parent();
        EXPECT_NE(n, nullptr) << item.node->Path() << " is drawn outside the Canvas";
    }
}

TEST(WeChatCallBack, AvatarIsFetchedOnlyFromTheWebAndDecodedByTheFrontEndsDecoder) {
    // Uses the plain fixture because the decoder has to be passed to StartUp, which InboundFixture
    // would already have called without options.
    GameFixture f;
    int decoded = 0;
    GameOptions options;
    options.decodeImage = [&](std::string_view bytes) -> std::optional<Picture> {
        ++decoded;
        if (bytes != "PNG") return std::nullopt;
        // Two pixels by one at four bytes each need 8 bytes.
        return Picture{2, 1, std::vector<std::uint8_t>(8, 255)};
    };
    f.StartUp(options);
    auto& web = static_cast<plat::FakeWebClient&>(*f.services.web);
    web.SetResponse("http://pics.example/a.png", plat::WebResult::Success("PNG"));
    // A file address must cause no web request at all, but the login itself still counts, as the
    // two openGame calls at the end show.
    f.Host().PostMessage({"WeChatCallBack", "wxCallBack", "file:///etc/passwd,a,1"});
    f.Frames(1);
    EXPECT_TRUE(web.TakeRequests().empty());
    f.Host().PostMessage({"WeChatCallBack", "wxCallBack", "http://pics.example/a.png,a,1"});
    f.Frames(3);
    auto requests = web.TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    // The size limit has to travel with the request, so the client can apply it to the answer.
    EXPECT_EQ(requests[0].options.maxBytes, WeChatCallBack::kMaxAvatarBytes);
    auto& sprite = WeChatCallBack::Instance.Get()->headSprite;
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 2);
    EXPECT_EQ(sprite->height, 1);
    EXPECT_EQ(sprite->pivotX, 0);
    EXPECT_EQ(decoded, 1);
    // Both logins go on to tell the host, each after its own wait.
    f.Host().TakeCalls();
    f.Wait(1.6);
    int opened = 0;
    for (const auto& call : f.Host().TakeCalls()) opened += call.method == "openGame";
    // Two calls show that the second login did not cancel or replace the first one's wait.
    EXPECT_EQ(opened, 2);
}

TEST(WeChatCallBack, MalformedLoginsChangeNothing) {
    WeChatFixture f;
    f.Prefs().SetText("UserName", "kept");
    // One text is empty, one has two fields, and two have a coin field that is not a whole number.
    // The last has a fetchable address, so an avatar request sent before the coins were checked
    // would be noticed.
    for (const char* text : {"", "a,b", "a,b,lots", "http://x/y.png,name,1.5"}) {
        f.Send("WeChatCallBack", "wxCallBack", text);
    }
    // Waits past the login delay, so a delayed step started by mistake would have made its host
    // calls by now.
    f.Wait(2);
    EXPECT_TRUE(f.Methods().empty());
    EXPECT_EQ(f.Prefs().GetText("UserName", ""), "kept");
    EXPECT_EQ(f.Receiver().wechatName->text, "");
    EXPECT_TRUE(f.Web().TakeRequests().empty());
}

TEST(HostEntryPoints, GameRootAcceptsItsMessagesAndRunsTheLevelPassRoute) {
    InboundFixture f;
    auto& root = *GameRoot::Instance.Get();
    for (const char* method : {"VRQReport", "VRQLevelStart", "VRQLevelEnd", "VRQShowHBAD", "VRQInitVideo", "VRQShowAD",
                               "Report", "ReportXH", "VRQShowCPAD", "VRQShowKPAD", "VRQCloseKPAD", "VRQGoTiXianView",
                               "JudgeTanHB", "Wakeup", "SetPerActiveStage", "SetPerActiveAdView", "OnBackPressed",
                               "TaskCallBack", "MoneyCallback"}) {
        // Goes straight to the scene instead of through the host's queue, because the return value
        // tells whether GameRoot has a method of that name.
        EXPECT_TRUE(f.game->Scene().SendMessage("GameRoot", method, "x")) << method;
    }
    EXPECT_FALSE(root.JudgeTanHB());
    int opened = 0;
    // Set only after the loop, which has already sent MoneyCallback once, so the count covers just
    // the message below.
    root.moneyCallbackRoute = [&] { ++opened; };
    f.Send("GameRoot", "MoneyCallback", "0.30,1.20");
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(f.Methods().empty());
}

TEST(HostEntryPoints, BackKeyAndPauseCloseWhatTheirFlagsName) {
    InboundFixture f;
    tk::Node* node = f.View().LoadGameView(4);
    ASSERT_NE(node, nullptr);
    f.Frames(1);
    ExplainPanel::Instance.Get()->OpenPanel();
    int weixinClosed = 0, rainClosed = 0;
    bool weixinShows = false;
    GameViewHost& host = *GameViewHost::Instance.Get();
    // The callback's return value says whether it used the key. While its window is hidden it
    // returns false and closes nothing.
    host.ClaimBackKey([&] {
        if (weixinShows) ++weixinClosed;
        return weixinShows;
    });
    bool rainShows = false;
    host.ClaimPause([&] {
        if (rainShows) ++rainClosed;
        return rainShows;
    });

    // The claim is asked but does not take the key, and the level's node must stay active even so.
    f.Send("StarGameMainView", "onBackPressed", "back");
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(weixinClosed, 0);
    weixinShows = true;
    f.Send("StarGameMainView", "onBackPressed", "back");
    EXPECT_EQ(weixinClosed, 1);
    EXPECT_TRUE(node->ActiveSelf());

    f.Send("StarGameMainView", "onPause");
    EXPECT_EQ(rainClosed, 0);
    // The same message now finds the rain showing, so the callback closes it and reports the pause
    // as used.
    rainShows = true;
    f.Send("StarGameMainView", "onPause");
    EXPECT_EQ(rainClosed, 1);
}

}  // namespace
}  // namespace gp
