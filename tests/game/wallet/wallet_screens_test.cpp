// The smaller wallet screens on a real game: the WeChat withdrawal panel with its agreement
// toggle and the back key, the address form, the winner rows and the marquee.
#include <gtest/gtest.h>

#include "app/Feature.h"
#include "app/PanelLoader.h"
#include "app/T.h"
#include "game/GameFixture.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Random.h"
#include "redpacket/UserItem.h"
#include "wallet/AddressUI.h"
#include "wallet/PaoMaDengText.h"
#include "wallet/WithdrawalPanel.h"

namespace gp::testing {
namespace {

// Runs wallet screens inside a started game and checks them from outside. Each test builds its own
// GameFixture, reaches a screen through an opener, the loader or its node path, then works its
// controls and reads back labels, activity and stored values. Press answers false when the node or
// its button is absent or the press itself is refused, so an ASSERT_TRUE around it stops a test at
// a mistyped path. A balance goes into the global T before the opener runs, since the panel's
// label is checked after opening.
bool Press(GameFixture& f, std::string_view path) {
    tk::Node* node = f.Find(path);
    auto* button = node ? node->GetComponent<tk::Button>() : nullptr;
    return button && button->Press();
}

TEST(WithdrawalPanel, OpensOnceShowsTheLocalBalanceAndFloatsOnlyWithTheAgreement) {
    GameFixture f;
    f.StartUp();
    // The float nearest to 12.345 is about 12.3450003, just above the halfway point, so two
    // decimals give 12.35 and not 12.34.
    T.playerYuE = 12.345f;
    RunOpener("WithdrawalPanel");
    f.Frames(1);
    auto* panel = WithdrawalPanel::Instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetNode().Name(), "WithdrawalPanel");
    EXPECT_EQ(panel->YuE->text, "12.35元");
    EXPECT_EQ(panel->txt[0]->text, "100元");
    EXPECT_TRUE(panel->BackKeyCloses());

    // Skips children marked destroyed, so a text that has ended does not count even if its node is
    // still listed under origin.
    auto floating = [&] {
        int n = 0;
        for (const auto& child : panel->origin->Children()) n += !child->Destroyed();
        return n;
    };
    panel->gxToggle->Press();  // off
    EXPECT_FALSE(panel->isTx);
    EXPECT_EQ(panel->TX->GetNode().GetComponent<tk::Image>()->sprite, "Image/txfalse");
    ASSERT_TRUE(Press(f, "WithdrawalPanel/TX"));
    EXPECT_EQ(floating(), 0);
    panel->gxToggle->Press();  // on
    ASSERT_TRUE(Press(f, "WithdrawalPanel/TX"));
    EXPECT_EQ(floating(), 1);
    // It stays readable for a second, then rises and fades.
    f.Wait(0.9);
    ASSERT_EQ(floating(), 1);
    EXPECT_FLOAT_EQ(panel->origin->Child(0)->GetComponent<tk::CanvasGroup>()->alpha, 1);
    // That makes 2.1 s since the press, by when the rise and fade must be over and the text
    // destroyed.
    f.Wait(1.2);
    EXPECT_EQ(floating(), 0);
    f.Host().TakeCalls();

    // The back key closes it; opening again shows the same panel with a fresh balance.
    f.Host().PostMessage({"StarGameMainView", "onBackPressed", ""});
    f.Wait(0.5);
    // Closing hides the panel without destroying it, which is why the pointer taken at the start
    // can still be used here and after reopening.
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    EXPECT_FALSE(panel->BackKeyCloses());
    T.playerYuE = 1;
    RunOpener("WithdrawalPanel");
    EXPECT_EQ(WithdrawalPanel::Instance.Get(), panel);
    EXPECT_TRUE(panel->GetNode().ActiveSelf());
    EXPECT_EQ(panel->YuE->text, "1.00元");
    // Nothing of it reaches the host.
    for (const auto& call : f.Host().TakeCalls()) EXPECT_NE(call.method, "wxtx");
}

TEST(WithdrawalPanel, TheLoaderMakesItByNumber) {
    GameFixture f;
    f.StartUp();
    tk::Node* panel = f.View().LoadGameView(PanelId::WithdrawalPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "WithdrawalPanel");
}

TEST(AddressUI, FillsFromStoreAndSavesAllThree) {
    GameFixture f;
    f.Prefs().SetText("peopleInput", "张三");
    f.StartUp();
    tk::Node* node = LoadGamePanel("AddressUI");
    ASSERT_NE(node, nullptr);
    f.Frames(1);
    auto* form = node->GetComponent<AddressUI>();
    EXPECT_EQ(form->peopleInput->text, "张三");
    EXPECT_EQ(form->phoneInput->text, "");
    // With a field left blank the form is not saved, and does not say it was.
    ASSERT_TRUE(Press(f, "AddressUI/OnSaveClick"));
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(f.View().tipText->text, "请填写完整的收货信息");
    // A key that was absent before the press is checked, since peopleInput was already in the
    // store.
    EXPECT_FALSE(f.Prefs().Has("phoneInput"));
    form->phoneInput->SetText("13800000000");
    form->addressInput->SetText("某省某市某路1号");
    ASSERT_TRUE(Press(f, "AddressUI/OnSaveClick"));
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(f.View().tipText->text, "保存成功");
    EXPECT_EQ(f.Prefs().GetText("peopleInput", ""), "张三");
    EXPECT_EQ(f.Prefs().GetText("phoneInput", ""), "13800000000");
    EXPECT_EQ(f.Prefs().GetText("addressInput", ""), "某省某市某路1号");
}

TEST(UserItem, HighlightOnlyAboveFiftyYuan) {
    GameFixture f;
    f.StartUp();
    tk::Node& row = BuildUserItem(*f.View().GetNode().Parent(), "row0");
    f.Frames(1);
    auto* item = row.GetComponent<UserItem>();
    struct Case {
        int cents;
        bool best;
        const char* money;
    };
    for (const Case& c : {Case{5000, false, "50.00"}, Case{5001, true, "50.01"}, Case{1, false, "0.01"}}) {
        // The row takes its amount in cents from the decor random source: 5000 shows as 50.00
        // without the mark, 5001 as 50.01 with it.
        f.services.decor->ScriptInts({c.cents});
        item->ChangeContent();
        EXPECT_EQ(item->best->ActiveSelf(), c.best) << c.cents;
        EXPECT_EQ(item->moneyTxt->text, c.money);
        EXPECT_NE(item->nameTxt->text, "");
        EXPECT_EQ(std::count(item->timeTxt->text.begin(), item->timeTxt->text.end(), '-'), 2);
    }
}

TEST(PaoMaDengText, ScrollsLeftForWidthPlus400OverAHundredAndStartsTheNext) {
    GameFixture f;
    f.StartUp();
    tk::Node* strip = f.Find("PaoMaDengText");
    ASSERT_NE(strip, nullptr);
    auto* marquee = strip->GetComponent<PaoMaDengText>();
    const std::string first = marquee->pmdText->text;
    EXPECT_EQ(first.rfind("微信用户【", 0), 0u);
    const float width = marquee->pmdText->PreferredWidth();
    // A text 300 wide, for example, would take 700 / 100 = 7 seconds.
    EXPECT_FLOAT_EQ(marquee->CurrentScrollSeconds(), (width + 400) / 100);
    const float startX = marquee->pmdText->GetNode().localPosition.x;
    f.Wait(marquee->CurrentScrollSeconds() / 2);
    EXPECT_LT(marquee->pmdText->GetNode().localPosition.x, startX);

    // Hidden: back at the start and empty; shown again: a fresh announcement scrolls.
    strip->SetActive(false);
    // No frame runs after the strip is hidden, so the reset has to happen within SetActive itself.
    EXPECT_FLOAT_EQ(marquee->pmdText->GetNode().localPosition.x, 800);
    EXPECT_EQ(marquee->pmdText->text, "");
    // AddMessage wakes the hidden strip, but what it shows is an announcement with the usual
    // prefix, not the argument.
    marquee->AddMessage("unused");
    EXPECT_TRUE(strip->ActiveSelf());
    EXPECT_EQ(marquee->pmdText->text.rfind("微信用户【", 0), 0u);
}

}  // namespace
}  // namespace gp::testing
