// A view grants on a video answer only when it asked for that video, and only once.
#include <gtest/gtest.h>

#include "app/T.h"
#include "daily/MeiRiQianDao.h"
#include "game/PropsFixture.h"
#include "props/BoxPanelView.h"
#include "props/GameOverView.h"
#include "props/PropKind.h"
#include "props/PropOfferView.h"

namespace gp::testing {
namespace {

struct GateCase {
    const char* object;
    // Opens the view and returns how to ask it for a video and what it has granted so far.
    std::function<void(PropsFixture&)> open;
    std::function<void(PropsFixture&)> ask;
    std::function<int(PropsFixture&)> granted;
};

std::vector<GateCase> Views() {
    return {
        {"DeleteStarView",
         [](PropsFixture& f) {
             f.Prefs().SetInt("DeleteStar", 0);
             f.StartUp();
             f.LoadBoard(BottomRows({"RRGGYY...."}));
             f.Press("DeleteStarBtn");
             f.Frames(1);
             // The ring would ask by itself after three seconds: stop it so only presses ask.
             DeleteStarView::Instance.Get()->isDJSTime = false;
         },
         [](PropsFixture& f) {
             f.Wait(1.1);  // the one-a-second guard of requests
             DeleteStarView::Instance.Get()->receiveBtn->Press();
         },
         [](PropsFixture& f) {
             f.Wait(2);  // the prop flies in
             return StockOf(PropKind::Hammer);
         }},
        {"BoxPanelView",
         [](PropsFixture& f) {
             f.StartUp();
             f.Rng().ScriptInts({7});  // a hammer box: two hammers a video
             PropBar::Instance->OpenBoxPanel(0);
             f.Frames(1);
         },
         [](PropsFixture& f) {
             f.Wait(3.1);
             BoxPanelView::Instance.Get()->btn->Press();
         },
         [](PropsFixture&) { return StockOf(PropKind::Hammer); }},
        {"GameOverView",
         [](PropsFixture& f) {
             f.StartUp();
             f.View().LoadGameView(5);
             f.Frames(1);
         },
         [](PropsFixture& f) {
             f.Wait(3.1);
             GameOverView::Instance.Get()->JXYXBtn->Press();
         },
         [](PropsFixture&) { return GameOverView::Instance.Get()->GetNode().ActiveSelf() ? 0 : 1; }},
    };
}

TEST(VideoAnswer, OnlyTheAnswerToAVideoAskedForGrantsAndOnlyOnce) {
    for (const GateCase& c : Views()) {
        SCOPED_TRACE(c.object);
        PropsFixture f;
        f.Host().SetResult("isCarpPlayable", "suss");
        c.open(f);
        auto answer = [&](const char* status) {
            f.Host().PostMessage({c.object, "VideoCallback", status});
            f.Frames(1);
        };
        int before = c.granted(f);
        answer("suss");  // nobody asked
        EXPECT_EQ(c.granted(f), before);

        c.ask(f);
        answer("suss");
        int once = c.granted(f);
        EXPECT_GT(once, before);
        if (std::string(c.object) == "GameOverView") continue;  // the panel has gone
        answer("suss");  // the same video answered twice
        EXPECT_EQ(c.granted(f), once);

        // A failed answer ends the wait too.
        c.ask(f);
        answer("false");
        answer("suss");
        EXPECT_EQ(c.granted(f), once);
    }
}

TEST(VideoAnswer, TestModeStillGrantsAtOnce) {
    PropsFixture f;
    f.Prefs().SetInt("DeleteStar", 0);
    GameOptions options;
    options.testMode = true;
    f.StartUp(options);
    f.LoadBoard(BottomRows({"RRGGYY...."}));
    ASSERT_TRUE(f.Press("DeleteStarBtn"));
    ASSERT_TRUE(f.Press("DeleteStarView/receiveBtn"));
    f.Wait(2);
    EXPECT_EQ(StockOf(PropKind::Hammer), 1);
    f.Host().PostMessage({"DeleteStarView", "VideoCallback", "suss"});
    f.Wait(2);
    EXPECT_EQ(StockOf(PropKind::Hammer), 1);
}

}  // namespace
}  // namespace gp::testing

namespace gp::testing {
namespace {

TEST(VideoAnswer, APropPaidForIsKeptWhenTheGameStopsDuringItsFlyIn) {
    PropsFixture f;
    f.Prefs().SetInt("DeleteStar", 0);
    GameOptions options;
    options.testMode = true;
    f.StartUp(options);
    f.LoadBoard(BottomRows({"RRGGYY...."}));
    ASSERT_TRUE(f.Press("DeleteStarBtn"));
    ASSERT_TRUE(f.Press("DeleteStarView/receiveBtn"));
    f.Wait(0.5);  // still flying
    EXPECT_EQ(StockOf(PropKind::Hammer), 0);
    f.game.reset();
    EXPECT_EQ(f.Prefs().GetInt("DeleteStar", -1), 1);
    f.StartUp();
    EXPECT_EQ(StockOf(PropKind::Hammer), 1);
}

}  // namespace
}  // namespace gp::testing

namespace gp::testing {
namespace {

// What a grant would change: the balance, the prop stock, the sign-in count, the day
// counters of the reward views and the panels a grant opens.
std::string Ledger(PropsFixture& f) {
    std::string out = std::to_string(T.playerYuE) + " " + std::to_string(QianDaoCount()) + " " +
                      std::to_string(StockOf(PropKind::Hammer)) + " " + std::to_string(StockOf(PropKind::ColorChange)) + " " +
                      std::to_string(StockOf(PropKind::Reset)) + " " + std::to_string(StockOf(PropKind::Bomb));
    for (const char* key : {"ClickCount", "HBRain", "Index", "ChangeNum", "OpportunityCount", "PrizePanelClickCount",
                            "LeiJiQDHB", "DeleteStar", "ChangeColor", "ExchangeStar"}) {
        out += std::string(" ") + key + "=" + std::to_string(f.Prefs().GetInt(key, -1));
    }
    for (const char* panel : {"RedRainPanel", "GiveHBPanel", "GiveHBDoubleView", "LuckyTurntable/hbView",
                              "TreasureChestPanel/SeniorView"}) {
        out += std::string(" ") + panel + (f.Shown(panel) ? "+" : "-");
    }
    return out;
}

// Every route a video answer takes (object name × method), answered with nothing asked:
// nothing is granted, paid, counted or opened.
TEST(VideoAnswer, UnaskedAnswersOnEveryVideoRouteGrantNothing) {
    PropsFixture f;
    f.Host().SetResult("isCarpPlayable", "suss");
    f.StartUp();
    // The reward views exist (and show) so that their handlers are listening.
    for (const char* entry : {"FiveDayQianDao", "OpenMeiRiFenHongView", "OpenMeiRiTiXianView", "OpenLuckyTurntable",
                              "OpenTreasureChestPanel", "OpenPrizePanel"}) {
        f.Press(entry);
        f.Frames(2);
    }
    f.Wait(3.5);
    f.Host().TakeCalls();
    const std::string coin = R"({"rewardType":1,"number":2000,"amount":20,"impReward":2000,"clickReward":0,)"
                             R"("totalNumber":2000,"totalAmount":20,"adPrice":1,"isMulti":false,"installReward":0})";
    const std::vector<std::pair<std::string, std::string>> routes{
        {"HbBtn", "VideoCallback"},          {"DJSHb", "VideoCallback"},
        {"RedRainPanel", "VideoCallback"},   {"GiveHBDoubleView", "VideoCallback"},
        {"MeiRiQianDao", "VideoCallback"},   {"MeiRiFenHongView", "VideoCallback"},
        {"ItemManger", "VideoCallback"},     {"LuckyTurntable", "VideoCallback"},
        {"TreasureChestPanel", "VideoCallback"}, {"PrizePanel", "VideoCallback"},
        {"GameOverView", "VideoCallback"},   {"BoxPanelView", "VideoCallback"},
        {"DeleteStarView", "VideoCallback"}, {"ChangeColorView", "VideoCallback"},
        {"ExchangeStarView", "VideoCallback"}, {"ZhaDanStarView", "VideoCallback"},
        {"AndroidCallBack", "onVideoCoinsCallBack"}, {"AndroidCallBack", "onCoinCallBack"},
    };
    for (const auto& [object, method] : routes) {
        const std::string before = Ledger(f);
        for (const std::string& text : {std::string("suss"), coin}) {
            f.Host().PostMessage({object, method, text});
            f.Frames(2);
        }
        f.Wait(1);
        EXPECT_EQ(Ledger(f), before) << object << "." << method;
        for (const auto& call : f.Host().TakeCalls()) {
            EXPECT_NE(call.method, "getTaskReward") << object << "." << method;
            EXPECT_NE(call.method, "wxtx") << object << "." << method;
        }
    }
}

}  // namespace
}  // namespace gp::testing
