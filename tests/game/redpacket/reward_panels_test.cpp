// The reward panels on the host's coin answers: the money texts, the click row, isDouble,
// the turntable wait, the OK button and the board, the task and install panels, and the
// install offer from "getAppInfo".
#include <gtest/gtest.h>

#include "app/QuitConfirmPanel.h"

#include <nlohmann/json.hpp>

#include "RedPacketFixture.h"
#include "board/BoardRecord.h"
#include "bridge/AndroidCallBack.h"
#include "redpacket/GiveHBDoubleView.h"
#include "redpacket/InstallPanel.h"
#include "redpacket/InstallRewardPanel.h"
#include "redpacket/RedPacketOpeners.h"
#include "redpacket/RewardPanel.h"
#include "redpacket/TaskRewardPanel.h"

namespace gp::testing {
namespace {

// Ten rows of ten characters, written as adjacent literals that join into one string: seven rows
// of dots, then three rows of letters at the bottom. Every row ends in its own newline, so an
// edited row has to keep its ten characters and its \n.
constexpr const char* kPlainBoard =
    "..........\n..........\n..........\n..........\n..........\n"
    "..........\n..........\nRGBYPRGBYP\nGBYPRGBYPR\nRRGGBBYYPP\n";

// Builds the JSON text of one coin answer. number is the sum of the three coin parts, so the parts
// cannot disagree with the total: Coin(2, 1234, 2000, 100, true, 6766) reports 10000 coins. amount
// is the money for all of them together in cents, here 1.00 yuan, and the panels have to split it
// between the parts. The tests pass it separately, so keep it in step with the coins, at 100 coins
// to a cent.
std::string Coin(int rewardType, int imp, int click, int amount, bool multi = false, int install = 0) {
    return nlohmann::json{{"rewardType", rewardType}, {"number", imp + click + install}, {"amount", amount},
                          {"impReward", imp},         {"clickReward", click},           {"totalNumber", 50000},
                          {"totalAmount", 500},       {"adPrice", 25},                  {"isMulti", multi},
                          {"installReward", install}}
        .dump();
}

// Starts the game with a known balance and a known board. The host's answer is set before StartUp,
// so whatever asks for the balance during start-up already gets 1234. The board is loaded last,
// into the running game.
struct RewardFixture : RedPacketFixture {
    RewardFixture() {
        Host().SetResult("getNumber", "1234");  // the host's cash: 12.34 yuan
        StartUp();
        LoadBoard(kPlainBoard);
    }
    // Dereferences the instance without a null check, so it relies on the receiver existing once
    // the constructor has run.
    AndroidCallBack& Receiver() { return *AndroidCallBack::Instance.Get(); }
};

// With no click coins the whole 12 cents belong to the one visible part. The second answer is
// chosen for its rounding: 999 coins are 9.99 cents and show as 0.10, and the click part gets what
// is left of the 30 cents, so the two texts add up to the amount paid.
TEST(RewardPanel, AVideoResultShowsItsPartsAsYuan) {
    RewardFixture f;
    f.Send("AndroidCallBack", "onCoinCallBack", Coin(1, 1234, 0, 12));
    auto* panel = RewardPanel::Instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetNode().Name(), "RewardPanel");
    EXPECT_TRUE(panel->GetNode().ActiveSelf());
    EXPECT_EQ(panel->showCoinTxt->text, "1234");
    EXPECT_EQ(panel->showMoenyTxt->text, "+0.12");
    EXPECT_EQ(panel->moenyTxt->text, "余额:12.34");
    // clickObj[0] belongs to the click row and stays hidden while clickReward is 0; the 2001 click
    // coins of the next answer switch it on.
    EXPECT_FALSE(panel->clickObj[0]->ActiveSelf());
    EXPECT_TRUE(panel->clickObj[1]->ActiveSelf());
    EXPECT_FALSE(panel->adPriceTxt->GetNode().ActiveSelf());

    // Sent while the panel is still open: the same panel object is refilled, which is why the
    // pointer taken above stays usable.
    f.Send("AndroidCallBack", "onCoinCallBack", Coin(1, 999, 2001, 30));
    EXPECT_EQ(panel->showMoenyTxt->text, "+0.10");
    EXPECT_TRUE(panel->clickObj[0]->ActiveSelf());
    EXPECT_EQ(panel->clickCoinTxt->text, "2001");
    EXPECT_EQ(panel->clickMoneyTxt->text, "+0.20");  // 0.30 − 0.10
    EXPECT_EQ(panel->moneyTxt_Click->text, "余额:12.34");
}

// Covers the running sum behind doubling. The press sets isDouble, and the next good result is
// added to the one on show instead of replacing it: 1000 + 1500 coins and 10 + 15 cents give 2500
// and 0.25. The failed video in between must not drop the first result, or the sum would come out
// as 1500. Pressing OK then resets the receiver, so a later result starts from zero.
TEST(RewardPanel, TheDoubleVideoAddsTheNextResultAndOkClears) {
    RewardFixture f;
    f.Send("AndroidCallBack", "onCoinCallBack", Coin(1, 1000, 0, 10));
    auto* panel = RewardPanel::Instance.Get();
    ASSERT_NE(panel, nullptr);
    // Empties the call record, so that the last call read after the press was made by the press
    // and not by start-up.
    f.Host().TakeCalls();
    ASSERT_TRUE(f.Press(panel->doubleBtn));
    EXPECT_TRUE(f.Receiver().isDouble);
    EXPECT_EQ(f.Host().TakeCalls().back().args, std::vector<plat::HostArg>{2});
    // A failed video keeps the panel and its result.
    f.Send("AndroidCallBack", "onVideoCoinsCallBack", "error");
    EXPECT_TRUE(panel->GetNode().ActiveSelf());
    EXPECT_EQ(panel->showCoinTxt->text, "1000");
    f.Send("AndroidCallBack", "onCoinCallBack", Coin(1, 1500, 0, 15));
    EXPECT_EQ(panel->showCoinTxt->text, "2500");
    EXPECT_EQ(panel->showMoenyTxt->text, "+0.25");
    EXPECT_EQ(f.Receiver().currentAmount, 25);

    // Remembered before OK is pressed, because a board set up again shows only as a changed
    // generation number.
    std::uint64_t board = f.View().BoardGeneration();
    f.Wait(0.5);
    ASSERT_TRUE(f.Press(panel->okBtn));
    f.Wait(0.5);
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    EXPECT_FALSE(f.Receiver().isDouble);
    EXPECT_EQ(f.Receiver().currentImp, 0);
    EXPECT_EQ(f.View().BoardGeneration(), board);  // the board in play stays
}

// OK behaves differently by state. With finishLevel set it sets up a board within the press
// itself, so the generation has changed with no wait. With hbtypes at 1 the same press resets
// hbtypes and leaves the board alone, even though finishLevel is set.
TEST(RewardPanel, OkAfterAPassSetsUpTheBoardOnlyIfNoneWasSetUpSince) {
    RewardFixture f;
    BoardRecord::finishLevel.Get() = true;  // the level was just passed, its next board not yet dealt
    f.Send("AndroidCallBack", "onCoinCallBack", Coin(1, 1000, 0, 10));
    auto* panel = RewardPanel::Instance.Get();
    ASSERT_NE(panel, nullptr);
    std::uint64_t board = f.View().BoardGeneration();
    ASSERT_TRUE(f.Press(panel->okBtn));
    EXPECT_NE(f.View().BoardGeneration(), board);

    // Closed by the turntable's marker: only the marker clears.
    f.View().hbtypes = 1;
    // Set again so that this half starts from the same passed level as the first; hbtypes is then
    // the difference that keeps the board.
    BoardRecord::finishLevel.Get() = true;
    f.Send("AndroidCallBack", "onCoinCallBack", Coin(1, 1000, 0, 10));
    // Read afresh, since the first half has already moved the generation on.
    board = f.View().BoardGeneration();
    ASSERT_TRUE(f.Press(panel->okBtn));
    EXPECT_EQ(f.View().hbtypes, 0);
    EXPECT_EQ(f.View().BoardGeneration(), board);
}

// A modularType of 2 makes the result fill the panel, text included, while its node stays
// inactive. The result also puts modularType back to 0, so the marker serves one answer only.
TEST(RewardPanel, AResultWhileTheTurntableWaitsFillsWithoutShowing) {
    RewardFixture f;
    f.Receiver().modularType = 2;
    f.Send("AndroidCallBack", "onCoinCallBack", Coin(1, 1234, 0, 12));
    auto* panel = RewardPanel::Instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    EXPECT_EQ(panel->showMoenyTxt->text, "+0.12");
    EXPECT_EQ(f.Receiver().modularType, 0);
}

TEST(TaskRewardPanel, ShowsAtLeastOneCentAndTheBalanceInRed) {
    RewardFixture f;
    struct Case {
        int coins;
        const char* money;
    };
    // The last case is the minimum: 11 coins give an amount of 11 / 100 = 0 in whole cents, yet
    // the panel still shows one cent. 101 coins show that a small excess over a cent is not
    // rounded up.
    for (Case c : {Case{100, "+0.01"}, Case{101, "+0.01"}, Case{5000, "+0.50"}, Case{11, "+0.01"}}) {
        f.Send("AndroidCallBack", "onCoinCallBack", Coin(0, c.coins, 0, c.coins / 100));
        auto* panel = TaskRewardPanel::Instance.Get();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->GetNode().ActiveSelf());
        EXPECT_EQ(panel->moneyTxt->text, c.money) << c.coins;
        EXPECT_EQ(panel->coinTxt->text, std::to_string(c.coins));
        EXPECT_EQ(panel->contentTxt->text, "余额为<color=red>12.34</color>元");
    }
    // The balance is the plain number: no trailing zero, no fixed decimals.
    for (auto [cash, shown] : {std::pair{"30", "0.3"}, std::pair{"500", "5"}, std::pair{"7", "0.07"}}) {
        // The host counts in cents, so "30" is 0.3 yuan and "7" is 0.07. Changing the answer
        // before each result also shows that the balance is asked for again each time, not kept
        // from start-up.
        f.Host().SetResult("getNumber", cash);
        f.Send("AndroidCallBack", "onCoinCallBack", Coin(0, 100, 0, 1));
        EXPECT_EQ(TaskRewardPanel::Instance.Get()->contentTxt->text, std::string("余额为<color=red>") + shown + "</color>元");
    }
}

// Splits 10000 coins worth 1.00 yuan. The view part shows 0.12 for 1234 coins, and the install
// part takes 1.00 − 0.12 = 0.88. With 2000 click coins, 0.20 more comes off, which leaves 0.68, so
// the rows still add up to the amount.
TEST(InstallRewardPanel, TheInstallPartTakesTheRemainder) {
    RewardFixture f;
    f.Send("AndroidCallBack", "onCoinCallBack", Coin(2, 1234, 0, 100, true, 8766));
    auto* panel = InstallRewardPanel::Instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetNode().ActiveSelf());
    EXPECT_EQ(panel->showMoenyTxt->text, "+0.12");
    EXPECT_FALSE(panel->clickObj[0]->ActiveSelf());
    EXPECT_EQ(panel->install_moneyTxt->text, "+0.88");
    EXPECT_EQ(panel->install_CoinTxt->text, "8766");
    f.Send("AndroidCallBack", "onCoinCallBack", Coin(2, 1234, 2000, 100, true, 6766));
    EXPECT_EQ(panel->clickMoneyTxt->text, "+0.20");
    EXPECT_EQ(panel->install_moneyTxt->text, "+0.68");
    ASSERT_TRUE(f.Press(panel->okBtn));
    f.Wait(0.5);
    EXPECT_TRUE(panel->GetNode().ActiveSelf());  // refilled in place next time
    // Whether this panel is visible has to be read from bg, as its own node stays active after OK;
    // RewardPanel, by contrast, deactivates its node.
    EXPECT_FALSE(panel->bg->ActiveSelf());
}

// The answer is a name and an icon text separated by a comma. An empty answer leaves the offer
// closed, while a good name opens it even when the icon cannot be used.
TEST(InstallPanel, TheOfferTakesNameAndIconAndRefusesBadIcons) {
    RewardFixture f;
    // Asked for on entering the game; this host had nothing to offer then.
    auto* offer = InstallPanel::instance.Get();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetNode().Name(), "InstallPanel");
    EXPECT_FALSE(offer->isOpen);

    f.Host().SetResult("getAppInfo", "");
    offer->GetApkInfo();
    EXPECT_FALSE(offer->isOpen);  // no answer: as it was

    // No decoder in the tests: a real icon does not decode, the name still shows.
    f.Host().SetResult("getAppInfo", "星星伙伴,iVBORw0KGgo=");
    offer->GetApkInfo();
    EXPECT_TRUE(offer->isOpen);
    EXPECT_EQ(offer->appName, "星星伙伴");
    EXPECT_EQ(offer->apkNameTxt->text, "您已获取“星星伙伴”");
    EXPECT_EQ(offer->btnTxt->text, "立即领现金红包");
    EXPECT_EQ(offer->twoTxt->text, "<color=red>启动领取</color>大额现金红包");
    EXPECT_FALSE(offer->icon.has_value());
    // Three ways to have no usable icon: no comma and so no icon part, characters outside the
    // base64 alphabet, and a single character, too short to hold a byte.
    for (const char* bad : {"只有名字", "名字,@@@", "名字,Z"}) {
        f.Host().SetResult("getAppInfo", bad);
        offer->GetApkInfo();
        EXPECT_FALSE(offer->icon.has_value()) << bad;
    }

    // The host moves the offer on; anything else is refused.
    f.Send("InstallPanel", "SetIconState", "2");
    EXPECT_EQ(offer->iconState, "2");
    f.Send("InstallPanel", "SetIconState", "9");
    EXPECT_EQ(offer->iconState, "2");

    // Drops the calls made so far, so the list compared below holds just those of the three
    // presses, one call for each iconState in the order -1, 1, 2.
    f.Host().TakeCalls();
    offer->iconState = "-1";
    ASSERT_TRUE(f.Press(offer->btn));
    offer->iconState = "1";
    ASSERT_TRUE(f.Press(offer->btn));
    offer->iconState = "2";
    ASSERT_TRUE(f.Press(offer->btn));
    std::vector<std::string> methods;
    for (const auto& call : f.Host().TakeCalls()) methods.push_back(call.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"onIconClicked", "startTargetApk", "getHB"}));
    EXPECT_FALSE(offer->isOpen);
    EXPECT_EQ(offer->GetNode().localPosition.x, 1500);

    // An install reward moves the offer off screen.
    offer->GameActive(true);
    f.Send("AndroidCallBack", "onCoinCallBack", Coin(2, 500, 0, 5));
    EXPECT_FALSE(offer->isOpen);
}

}  // namespace
}  // namespace gp::testing

namespace gp::testing {
namespace {

// The reward panel is opened after the doubling view and so lies on top. Each key press deals with
// one layer at most: the reward, the doubling view once its countdown is over, the guide, and then
// the question about leaving.
TEST(BackKey, ClosesTheTopmostPanelAsItsCloseControlWouldThenOffersToLeave) {
    RewardFixture f;
    OpenGiveHBDoubleView(3);
    auto* doubling = GiveHBDoubleView::Instance.Get();
    ASSERT_NE(doubling, nullptr);
    f.Send("AndroidCallBack", "onCoinCallBack", Coin(1, 1000, 0, 10));
    auto* reward = RewardPanel::Instance.Get();
    ASSERT_NE(reward, nullptr);
    f.Wait(0.5);
    f.Send("StarGameMainView", "onBackPressed");
    // The reward panel's close takes a moment, so its node is checked only after this wait.
    f.Wait(0.5);
    EXPECT_FALSE(reward->GetNode().ActiveSelf());
    // The doubling view's close is still counting down: the key waits for it.
    f.Send("StarGameMainView", "onBackPressed");
    EXPECT_TRUE(doubling->GetNode().ActiveSelf());
    f.Wait(3);
    f.Send("StarGameMainView", "onBackPressed");
    EXPECT_FALSE(doubling->GetNode().ActiveSelf());
    // The confirm panel does not exist until the key first needs it, so a null instance proves
    // that no earlier press asked about leaving.
    ASSERT_EQ(QuitConfirmPanel::Instance.Get(), nullptr);
    f.Send("StarGameMainView", "onBackPressed");  // the new player's guide goes first
    EXPECT_FALSE(f.View().DeleteStarGuildView->ActiveSelf());
    EXPECT_EQ(QuitConfirmPanel::Instance.Get(), nullptr);
    f.Send("StarGameMainView", "onBackPressed");  // the bare game screen: leave the game?
    auto* confirm = QuitConfirmPanel::Instance.Get();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->GetNode().ActiveSelf());
    f.Send("StarGameMainView", "onBackPressed");  // the key again means "stay"
    EXPECT_FALSE(confirm->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace gp::testing

namespace gp::testing {
namespace {

// Uses GameFixture because RewardFixture starts the game in its constructor, too early for the
// preferences and the quit callback set here. With those preferences stored, the first back key
// leads straight to the confirm panel, with no guide to close before it.
TEST(BackKey, LeavingIsAskedOfTheFrontEndOnlyWhenConfirmed) {
    GameFixture f;
    f.Prefs().SetInt("GiveHB", 1);
    f.Prefs().SetInt("StartGuild", 1);
    f.Prefs().SetInt("NewplayerGuildNum", 1);
    int quits = 0;
    GameOptions options;
    // Stands in for the front end's quit and counts the calls, so the test can tell no request
    // from exactly one.
    options.quitApplication = [&quits] { ++quits; };
    f.StartUp(options);
    f.Wait(4);
    f.game->Scene().SendMessage("StarGameMainView", "onBackPressed", "");
    auto* confirm = QuitConfirmPanel::Instance.Get();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->closeBtn->Press());
    EXPECT_EQ(quits, 0);
    // Declining only hid the panel: the key shows the same object again, so confirm is still valid
    // for the second answer.
    f.game->Scene().SendMessage("StarGameMainView", "onBackPressed", "");
    ASSERT_TRUE(confirm->GetNode().ActiveSelf());
    ASSERT_TRUE(confirm->QuitGame->Press());
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace gp::testing
