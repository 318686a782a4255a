// The prop panels: the offer panels with their ring, receive button, close-button reveal and
// the host's answers; the fly-in; the box panel; the prop reward panel; the claim-prop panel
// through T and after a passed level; the loader's names.
#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "PropsFixture.h"
#include "app/Tools.h"
#include "platform/core/Random.h"
#include "platform/core/RecordingHostBridge.h"
#include "platform/core/ResourceStore.h"
#include "props/BoxPanelView.h"
#include "props/GetPropsPanel.h"
#include "props/LingQuDaoJuView.h"
#include "props/PropBar.h"
#include "props/PropKind.h"
#include "props/PropOfferView.h"

namespace gp::testing {
namespace {

// Shared start of the offer tests: no hammer left, a running game with a board, and the panel
// opened by a press of the prop button. The panel lives in this fixture's game and must not
// outlast it.
struct OfferFixture : PropsFixture {
    // The hammer's offer panel, opened from the prop bar with no hammer left.
    DeleteStarView& OpenHammerOffer(GameOptions options = {}) {
        // Stored counts are read when the game starts, so the zero has to be written before
        // StartUp. Otherwise the bar would hold the two hammers of a new install and the press
        // would not offer a video.
        Prefs().SetInt("DeleteStar", 0);
        StartUp(options);
        LoadBoard(BottomRows({"RRGGYY...."}));
        Host().TakeCalls();
        EXPECT_TRUE(Press("DeleteStarBtn"));
        auto* panel = DeleteStarView::Instance.Get();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
};

// The ring drains evenly over three seconds: half is left at 1.5 s, and at 1.5 + 1.55 = 3.05 s it
// is empty, just past the end so that frame rounding does not matter. Running out asks for the
// video with no press, and the five further seconds show that it does not ask again.
TEST(OfferPanel, TheRingEmptiesInThreeSecondsAndAsksForOneVideo) {
    OfferFixture f;
    auto& panel = f.OpenHammerOffer();
    EXPECT_EQ(panel.GetNode().Name(), "DeleteStarView");
    f.Wait(1.5);
    EXPECT_NEAR(panel.mask->fillAmount, 0.5f, 0.02f);
    EXPECT_EQ(f.VideoRequests(), 0);
    f.Wait(1.55);
    EXPECT_LE(panel.mask->fillAmount, 0.0f);
    auto calls = f.Host().TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "playRewardedVideo");
    EXPECT_EQ(calls[0].args, std::vector<plat::HostArg>{0});
    f.Wait(5);
    EXPECT_EQ(f.VideoRequests(), 0);
}

// At 0.5 s the ring is still running, and 0.5 + 4 = 4.5 s lies well past the moment it would have
// asked by itself. The last count is 0 and not 1 because VideoRequests reports the requests made
// since it was last read.
TEST(OfferPanel, TheReceiveButtonAsksOnceAndStopsTheCountdown) {
    OfferFixture f;
    auto& panel = f.OpenHammerOffer();
    f.Wait(0.5);
    ASSERT_TRUE(panel.receiveBtn->Press());
    EXPECT_EQ(f.VideoRequests(), 1);
    f.Wait(4);
    EXPECT_EQ(f.VideoRequests(), 0);
}

// The samples fall at 0.5, 1.5 and 2.5 s, in the middle of each second, so a digit is read well
// away from its change. The last wait reaches 3.05 s, where the button replaces the digits. The
// second round shows that reopening the same panel counts from 3 again.
TEST(OfferPanel, TheCloseButtonShowsAfterThreeTwoOneEachTime) {
    OfferFixture f;
    auto& panel = f.OpenHammerOffer();
    for (int showing = 0; showing < 2; ++showing) {
        tk::Node& close = panel.closeBtn->GetNode();
        EXPECT_FALSE(close.ActiveSelf());
        std::vector<std::string> digits;
        for (int step = 0; step < 3; ++step) {
            f.Wait(step == 0 ? 0.5 : 1.0);
            digits.push_back(panel.djsText->text);
            EXPECT_FALSE(close.ActiveSelf());
        }
        EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1"}));
        f.Wait(0.55);
        EXPECT_TRUE(close.ActiveSelf());
        EXPECT_FALSE(panel.djs->GetNode().ActiveSelf());
        ASSERT_TRUE(close.GetComponent<tk::Button>()->Press());
        EXPECT_FALSE(panel.GetNode().ActiveSelf());
        f.Wait(1.1);  // past the click guard of the first showing's video
        ASSERT_TRUE(f.Press("DeleteStarBtn"));
        EXPECT_TRUE(panel.GetNode().ActiveSelf());
    }
}

// The prop is added when the fly-in lands, not when the button is pressed: the stock is still 0
// after 1.55 s and is 1 after 1.65 s, with the badge and number on the bar changed to match.
TEST(OfferPanel, InTestModeTheVideoIsSkippedAndThePropFliesIn) {
    OfferFixture f;
    GameOptions options;
    options.testMode = true;
    auto& panel = f.OpenHammerOffer(options);
    ASSERT_TRUE(panel.receiveBtn->Press());
    EXPECT_EQ(f.VideoRequests(), 0);
    EXPECT_FALSE(panel.GetNode().ActiveSelf());
    EXPECT_TRUE(f.Shown("AcceptDaoJuReward/showDaoju"));
    f.Wait(1.55);
    EXPECT_EQ(StockOf(PropKind::Hammer), 0);
    f.Wait(0.1);
    EXPECT_EQ(StockOf(PropKind::Hammer), 1);
    EXPECT_FALSE(PropBar::Instance->AD3->GetNode().ActiveSelf());
    EXPECT_EQ(PropBar::Instance->deleteStarText->text, "1");
}

// The answer is addressed to the general receiver instead of the panel's own name, and must still
// reach the panel that asked. It is checked after one more frame has run, and the two seconds
// cover the fly-in.
TEST(OfferPanel, AVideoWatchedThroughTheHostReceiverFliesThePropIn) {
    OfferFixture f;
    auto& panel = f.OpenHammerOffer();
    ASSERT_TRUE(panel.receiveBtn->Press());
    EXPECT_EQ(f.VideoRequests(), 1);
    f.Host().PostMessage({"AndroidCallBack", "onVideoCoinsCallBack", "suss"});
    f.Frames(1);
    EXPECT_FALSE(panel.GetNode().ActiveSelf());
    f.Wait(2);
    EXPECT_EQ(StockOf(PropKind::Hammer), 1);
}

TEST(OfferPanel, HostAnswers) {
    OfferFixture f;
    auto& panel = f.OpenHammerOffer();
    // One round of asking and answering. Asked() is called before each answer in place of a button
    // press, and the toast returned is that answer's own, or an empty text when none was shown.
    auto answer = [&](const std::string& status) {
        panel.gate.Asked();
        f.Host().PostMessage({"DeleteStarView", "VideoCallback", status});
        f.Frames(1);
        return f.TakeToast();
    };
    std::vector<std::string> toasts;
    // Five failures in a row go past the limit: three show the toast, the fourth and fifth are
    // silent. The answer "false" has its own toast and sets the count back, which is why the next
    // "no ad" speaks again.
    for (int i = 0; i < 5; ++i) toasts.push_back(answer("no ad"));
    EXPECT_EQ(toasts, (std::vector<std::string>{"广告拉取失败", "广告拉取失败", "广告拉取失败", "", ""}));
    EXPECT_EQ(answer("false"), "奖励领取失败");
    EXPECT_EQ(answer("no ad"), "广告拉取失败");  // the count started again
    for (const char* other : {"", "SUSS", "error", "ok"}) {
        EXPECT_EQ(answer(other), "") << other;
        EXPECT_TRUE(panel.GetNode().ActiveSelf()) << other;
    }
    // A fly-in takes about 1.6 s, so three seconds are enough for a prop granted by one of the
    // answers above to show up in the stock.
    f.Wait(3);
    EXPECT_EQ(StockOf(PropKind::Hammer), 0);
    answer("suss");
    EXPECT_FALSE(panel.GetNode().ActiveSelf());
    f.Wait(2);
    EXPECT_EQ(StockOf(PropKind::Hammer), 1);
}

TEST(OfferPanel, EachEmptyPropOpensItsOwnPanel) {
    struct Case {
        const char* button;
        const char* stockKey;
        const char* panel;
    };
    for (Case c : {Case{"ZDStarBtnVoid", "ZdStar", "ZhaDanStarView"}, Case{"ChangeColor", "ChangeColor", "ChangeStarColorView"},
                   Case{"ExchangeStar", "ExchangeStar", "ExchangeStarView"}}) {
        OfferFixture f;
        f.Prefs().SetInt(c.stockKey, 0);
        f.StartUp();
        f.LoadBoard(BottomRows({"RRGGYY...."}));
        ASSERT_TRUE(f.Press(c.button));
        EXPECT_TRUE(f.Shown(c.panel)) << c.panel;
    }
}

TEST(PanelLoader, PropPanelsAreMadeUnderTheirIndexNames) {
    PropsFixture f;
    f.StartUp();
    struct Case {
        int index;
        const char* name;
    };
    for (Case c : {Case{0, "BoxPanelView"}, Case{2, "DeleteStarView"}, Case{3, "ExchangeStarView"},
                   Case{8, "LingQuDaoJuView"}, Case{12, "ChangeStarColorView"}, Case{14, "ZhaDanStarView"}}) {
        tk::Node* panel = f.View().LoadGameView(c.index);
        ASSERT_NE(panel, nullptr) << c.index;
        EXPECT_EQ(panel->Name(), c.name);
    }
    EXPECT_NE(ZhaDanStarView::Instance.Get(), nullptr);
}

// Opens the box with a chosen prize. The draw has to be scripted before OpenBoxPanel, or the panel
// would draw a number of its own.
struct BoxFixture : PropsFixture {
    BoxPanelView& Open(int draw) {
        Rng().ScriptInts({draw});
        PropBar::Instance->OpenBoxPanel(0);
        Frames(1);
        auto* panel = BoxPanelView::Instance.Get();
        EXPECT_NE(panel, nullptr);
        EXPECT_EQ(panel->r, draw);
        return *panel;
    }
};

TEST(BoxPanel, TheDrawFixesThePrizeAndAWatchedVideoAddsTwo) {
    struct Case {
        int draw;
        const char* picture;
        PropKind stock;
        // The prop's name in the analytics log, which does not follow its kind: the hammer is
        // "boom" and the bomb "bigboom".
        const char* item;
    };
    for (Case c : {Case{1, "icon/color", PropKind::ColorChange, "changecolor"}, Case{5, "icon/reset", PropKind::Reset, "resetgame"},
                   Case{7, "icon/hammer", PropKind::Hammer, "boom"}, Case{8, "icon/bomb", PropKind::Bomb, "bigboom"}}) {
        BoxFixture f;
        f.StartUp();
        auto& panel = f.Open(c.draw);
        EXPECT_EQ(panel.ImgDJ->sprite, c.picture);
        // Keeps the latest 16 lines of the analytics log in memory. It is attached just before the
        // answer and removed right after, so the lines searched below belong to this grant and the
        // next case does not write into it.
        auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
        AnalyticsLog().sinks().push_back(sink);
        panel.gate.Asked();
        f.Host().PostMessage({"BoxPanelView", "VideoCallback", "suss"});
        f.Frames(1);
        AnalyticsLog().sinks().pop_back();
        EXPECT_EQ(StockOf(c.stock), 4) << c.draw;
        EXPECT_FALSE(panel.GetNode().ActiveSelf());
        bool bought = false;
        for (const auto& line : sink->last_formatted()) bought |= line.find(std::string("buy ") + c.item + " amount 2") != std::string::npos;
        EXPECT_TRUE(bought) << c.item;
    }
}

TEST(BoxPanel, CloseHiddenForThreeSecondsAndClaimsGuardedForThree) {
    BoxFixture f;
    f.StartUp();
    auto& panel = f.Open(3);
    f.Host().SetResult("isCarpPlayable", "suss");  // the host has a video ready
    f.Host().TakeCalls();
    f.Wait(2.9);
    EXPECT_FALSE(panel.closeBtn->GetNode().ActiveSelf());
    ASSERT_TRUE(panel.btn->Press());
    auto calls = f.Host().TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "isCarpPlayable");
    EXPECT_EQ(calls[1].method, "showVideo");
    EXPECT_EQ(calls[1].args, std::vector<plat::HostArg>{std::string("BoxPanelView")});
    // One wait serves two checks: the panel is now 3.1 s old, so the close button shows, while the
    // last claim is 0.2 s old, so the three-second guard still holds.
    f.Wait(0.2);
    EXPECT_TRUE(panel.closeBtn->GetNode().ActiveSelf());
    ASSERT_TRUE(panel.btn->Press());  // too soon: only the floating tip
    EXPECT_TRUE(f.Host().TakeCalls().empty());
    EXPECT_NE(panel.GetNode().Find("Tips2"), nullptr);

    // Failures keep the panel; the close button hides it.
    f.Host().PostMessage({"BoxPanelView", "VideoCallback", "false"});
    f.Frames(1);
    EXPECT_EQ(f.TakeToast(), "奖励领取失败");
    EXPECT_TRUE(panel.GetNode().ActiveSelf());
    ASSERT_TRUE(panel.closeBtn->Press());
    EXPECT_FALSE(panel.GetNode().ActiveSelf());
    EXPECT_EQ(StockOf(PropKind::Reset), 2);

    // The next showing draws again and hides the close button again.
    f.Rng().ScriptInts({9});
    PropBar::Instance->OpenBoxPanel(0);
    f.Frames(1);
    EXPECT_EQ(panel.r, 9);
    EXPECT_FALSE(panel.closeBtn->GetNode().ActiveSelf());
}

TEST(GetPropsPanel, GivePropsThenItsButtonAddsThatProp) {
    PropsFixture f;
    f.StartUp();
    const tk::Template* build = f.services.resources->FindTemplate("Panel/GetPropsPanel");
    ASSERT_NE(build, nullptr);
    tk::Node& node = f.game->Scene().Instantiate(*build, *f.View().GetNode().Parent());
    auto& panel = *node.GetComponent<GetPropsPanel>();
    // The hammer is number 2 for GiveProps but number 3 for OpenLQDJPanel, so the two numberings
    // must not be mixed.
    panel.GiveProps(2);
    EXPECT_EQ(panel.img_props->sprite, "icon/hammer");
    EXPECT_EQ(panel.txt_props->text, "锤子 x1");
    ASSERT_TRUE(panel.btn_props->Press());
    EXPECT_FALSE(node.ActiveSelf());
    EXPECT_EQ(StockOf(PropKind::Hammer), 3);

    node.SetActive(true);
    panel.GiveProps(7);
    panel.btn_props->Press();
    // Three hammers and two of each other prop make 9: number 7 names no prop, so its press adds
    // nothing.
    EXPECT_EQ(StockOf(PropKind::Hammer) + StockOf(PropKind::Bomb) + StockOf(PropKind::ColorChange) + StockOf(PropKind::Reset), 9);
}

int PanelsNamed(tk::Node& parent, const std::string& name) {
    int n = 0;
    for (auto& child : parent.Children()) n += !child->Destroyed() && child->Name() == name;
    return n;
}

TEST(ClaimPropPanel, OpenedThroughTAddsThePropItShows) {
    PropsFixture f;
    f.StartUp();
    // Opening grants at once: the stock is 3 before a button is touched, and btn1 below has the
    // panel to close, not a prop to add.
    T.OpenLQDJPanel(2);
    EXPECT_EQ(StockOf(PropKind::Reset), 3);
    auto* panel = LingQuDaoJuView::Instance.Get();  // made by the loader, the one shown again
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->spriteImg->sprite, "icon/reset");

    ASSERT_TRUE(panel->btn1->Press());
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    T.OpenLQDJPanel(3);
    T.OpenLQDJPanel(3);
    EXPECT_EQ(StockOf(PropKind::Hammer), 4);
    EXPECT_TRUE(panel->GetNode().ActiveSelf());
    EXPECT_EQ(PanelsNamed(*f.View().GetNode().Parent(), "LingQuDaoJuView"), 1);

    f.Rng().ScriptInts({0});
    T.OpenLQDJPanel(0);
    EXPECT_EQ(StockOf(PropKind::ColorChange), 3);
    EXPECT_EQ(panel->spriteImg->sprite, "icon/color");
    T.OpenLQDJPanel(9);  // no such prop: shown, nothing added
    // 3 resets, 4 hammers, 3 colour changes and the 2 untouched bombs make 12.
    EXPECT_EQ(StockOf(PropKind::Hammer) + StockOf(PropKind::Bomb) + StockOf(PropKind::ColorChange) + StockOf(PropKind::Reset), 12);
}

TEST(ClaimPropPanel, APassedLevelShowsThePropItGrants) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(BottomRows({"RRGGYY...."}));
    // The positions follow the numeric values of PropKind, because the index found below is cast
    // straight back to a kind. With {2, 2, 2, 2} before and {2, 2, 3, 2} after, index 2 has grown,
    // so the panel must show the hammer's icon.
    std::array<int, 4> before{StockOf(PropKind::Reset), StockOf(PropKind::ColorChange), StockOf(PropKind::Hammer), StockOf(PropKind::Bomb)};
    f.View().StartNextLevel(0);
    f.Frames(2);
    std::array<int, 4> after{StockOf(PropKind::Reset), StockOf(PropKind::ColorChange), StockOf(PropKind::Hammer), StockOf(PropKind::Bomb)};
    int granted = -1;
    for (int type = 0; type < 4; ++type) {
        if (after[type] == before[type] + 1) granted = type;
        else EXPECT_EQ(after[type], before[type]);
    }
    ASSERT_GE(granted, 0);
    auto* panel = LingQuDaoJuView::Instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetNode().ActiveSelf());
    EXPECT_EQ(panel->spriteImg->sprite, Info(static_cast<PropKind>(granted)).icon);
}

}  // namespace
}  // namespace gp::testing
