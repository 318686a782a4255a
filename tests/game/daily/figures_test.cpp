// Figures that count the same thing read it from one place and agree: the novice hub's
// panels and the novice panel read the stored counters, a row never reads past its target,
// and every display of the red-packet balance shows the stored balance by one rule, also
// while a count-up runs, while a panel stays open, and after a restart.
#include <gtest/gtest.h>

#include "MeiRiFixture.h"
#include "app/Balance.h"
#include "app/BalanceLabel.h"
#include "app/NoviceBenefitsEnter.h"
#include "app/T.h"
#include "daily/DailyCounts.h"
#include "daily/MeiRiTiXianView.h"
#include "daily/NoviceBenefitsPanel.h"

namespace gp::testing {
namespace {

struct FiguresFixture : MeiRiFixture {
    FiguresFixture() { Prefs().SetInt("GiveHB", 1); }
    std::string HubPanel(const std::string& button) {
        EXPECT_TRUE(Press("OpenNewAddHbPane"));
        EXPECT_TRUE(Press("NewAddHbPane/body/" + button));
        tk::Node* content = Find(button + "Panel/body/content");
        return content ? content->GetComponent<tk::Text>()->text : "";
    }
    std::string TopBar() { return View().playerYuE->text; }
};

TEST(Figures, TheNoviceHubShowsTheCountsTheGameKept) {
    FiguresFixture f;
    f.StartUp();
    OnRewardedVideoWatched();
    OnRewardedVideoWatched();
    NoviceBenefitsEnter::AddTask(2);
    Credit(1.25f, {.name = "red packet", .redPacket = true});
    EXPECT_EQ(f.HubPanel("luckdrawBtn"), "已看视频 2 次\n看视频即可参与抽奖");
    EXPECT_EQ(f.HubPanel("taskBtn"), "已完成任务 1 个");
    EXPECT_EQ(f.HubPanel("welfareBtn"), "新人红包 0.00元\n累计领取红包 1.25元");
}

TEST(Figures, ANoviceRowPastItsTargetReadsFull) {
    FiguresFixture f;
    f.Prefs().SetInt("NewAddPanel_WatchVideo", 6);
    f.StartUp();
    ASSERT_TRUE(f.Press("OpenNoviceBenefitsPanel"));
    f.Wait(0.5);
    auto* panel = NoviceBenefitsPanel::Instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ItemLists[3]->fillNumber->text, "(2/2)");
}

TEST(Figures, EveryBalanceDisplayShowsTheStoredBalanceByOneRule) {
    FiguresFixture f;
    f.Prefs().SetFloat("playerYuE", 76.7995f);
    f.StartUp();
    EXPECT_EQ(f.TopBar(), "76.80元");
    EXPECT_EQ(BalanceText(76.7995f), "76.80");
    EXPECT_EQ(BalanceText(76.7995f, 4), "76.7995");

    // A red packet counts up; money paid during the count (the dividend, another packet) is in
    // the figure it ends on.
    Credit(1.0f, {.name = "red packet", .redPacket = true});
    f.Wait(0.5);
    T.playerYuE += 0.01f;
    f.View().ShowYuE();
    f.Wait(3);
    EXPECT_EQ(f.TopBar(), BalanceText(T.playerYuE) + "元");

    // A panel left open follows the balance.
    ASSERT_TRUE(f.Press("OpenMeiRiTiXianView"));
    f.Frames(1);
    auto* daily = MeiRiTiXianView::Instance.Get();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->playerYuE->text, BalanceText(T.playerYuE, 4) + "元");
    Credit(1.27f, {.name = "red packet", .redPacket = true});
    f.Frames(1);
    EXPECT_EQ(daily->playerYuE->text, BalanceText(T.playerYuE, 4) + "元");

    const std::string before = (f.Wait(3), f.TopBar());
    f.Restart();
    EXPECT_EQ(f.TopBar(), before);
}

}  // namespace
}  // namespace gp::testing
