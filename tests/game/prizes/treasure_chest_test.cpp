// The treasure chests: five normal openings a day, each a prop granted with its opening; the
// senior chest's video and the host's coins split over six slots; the six-card deal; and the
// coin route that a closed chest leaves behind.
#include <gtest/gtest.h>

#include "PrizesFixture.h"
#include "platform/core/Format.h"
#include "prizes/TreasureChestPanel.h"
#include "props/GetPropsPanel.h"

namespace gp::testing {
namespace {

// Tests drive the chest panel as a player would: buttons are pressed by node path, the host's
// coins arrive through PayVideo, and results are read from labels, prefs and the panel's public
// fields. OpenChest comes first in each test, after any prefs or host results the panel must find
// when it opens. The senior path runs from the button through a playRewardedVideo call and the
// receiver's modularType to the coins, which land in six slots and then six cards. Slots turns the
// slot labels back into numbers so that shares can be summed.
struct ChestFixture : PrizesFixture {
    TreasureChestPanel& OpenChest(GameOptions options = {}) {
        Open(options);
        EXPECT_TRUE(Press("OpenTreasureChestPanel"));
        auto* chest = TreasureChestPanel::Instance.Get();
        EXPECT_NE(chest, nullptr);
        // The panel is ready once DayRead turns true; reading its count earlier could catch a
        // value from before the day check.
        EXPECT_TRUE(WaitUntil([chest] { return chest->DayRead(); }, 5));
        // Drops the host calls made while opening, so a test that takes the calls later sees just
        // those of its own presses.
        Host().TakeCalls();
        return *chest;
    }
    std::vector<int> Slots(TreasureChestPanel& chest) {
        std::vector<int> shares;
        for (tk::Text* text : chest.allCoinTxt) {
            // rfind with position 0 can match at index 0 alone, so this is a starts-with check:
            // "x9" passes, "9x" does not.
            EXPECT_EQ(text->text.rfind('x', 0), 0u) << text->text;
            // -999 lies far outside the expected shares, so a label that yields it upsets the
            // range and sum checks.
            shares.push_back(plat::text::ParseInt(text->text.substr(1), -999));
        }
        return shares;
    }
};

TEST(TreasureChest, FiveNormalOpeningsADayEachGrantAPropStoredWithTheCount) {
    ChestFixture f;
    auto& chest = f.OpenChest();
    EXPECT_EQ(chest.GetNode().Name(), "TreasureChestPanel");
    EXPECT_EQ(chest.opportunityTxt->text, "今日仅剩5次机会");
    for (int opening = 1; opening <= 5; ++opening) {
        // Read anew for every opening, so the check is on the gain of one and not on a running
        // total.
        const int before = f.PropsHeld();
        ASSERT_TRUE(f.Press("TreasureChestPanel/panel/normalBtn"));
        // Granted and counted at once, before the reward panel is closed.
        EXPECT_EQ(f.PropsHeld(), before + 1);
        // The default of -1 differs from all expected counts, 4 down to 0, so a missing key cannot
        // pass as a stored one.
        EXPECT_EQ(f.Prefs().GetInt("OpportunityCount", -1), 5 - opening);
        EXPECT_EQ(chest.opportunityTxt->text, "今日仅剩" + std::to_string(5 - opening) + "次机会");
        ASSERT_TRUE(f.Shown("TreasureChestPanel/GetPropsPanel"));
        ASSERT_TRUE(f.Press("TreasureChestPanel/GetPropsPanel/panel/btn_props"));
        EXPECT_EQ(f.PropsHeld(), before + 1) << "closing the panel grants nothing more";
        EXPECT_FALSE(f.Shown("TreasureChestPanel/GetPropsPanel"));
    }
    const int held = f.PropsHeld();
    // The sixth press: the count has to stop at 0 rather than go to -1, with no prop and no reward
    // panel.
    f.Press("TreasureChestPanel/panel/normalBtn");
    EXPECT_EQ(f.PropsHeld(), held);
    EXPECT_EQ(chest.opportunityCount, 0);
    EXPECT_FALSE(f.Shown("TreasureChestPanel/GetPropsPanel"));
}

TEST(TreasureChest, ANewDayShowsFiveOpeningsAgain) {
    ChestFixture f;
    f.Prefs().SetInt("OpportunityCount", 0);
    // The stored day, 31, differs from the fixture's day, which ends up stored as 1, so the
    // used-up count of 0 is replaced by 5.
    f.Prefs().SetInt("NowDayIndex", 31);
    auto& chest = f.OpenChest();
    EXPECT_EQ(chest.opportunityTxt->text, "今日仅剩5次机会");
    EXPECT_EQ(f.Prefs().GetInt("OpportunityCount", -1), 5);
    EXPECT_EQ(f.Prefs().GetInt("NowDayIndex", -1), 1);

    // The same day keeps its count; a bad stored count reads as five.
    f.Prefs().SetInt("OpportunityCount", 2);
    // Closing and reopening makes the same panel object read the prefs again; the reference taken
    // above is still used afterwards.
    ASSERT_TRUE(f.Press("TreasureChestPanel/panel/closeBtn"));
    ASSERT_TRUE(f.Press("OpenTreasureChestPanel"));
    ASSERT_TRUE(f.WaitUntil([&] { return chest.DayRead(); }, 5));
    EXPECT_EQ(chest.opportunityCount, 2);
    f.Prefs().SetInt("OpportunityCount", -4);
    ASSERT_TRUE(f.Press("TreasureChestPanel/panel/closeBtn"));
    ASSERT_TRUE(f.Press("OpenTreasureChestPanel"));
    ASSERT_TRUE(f.WaitUntil([&] { return chest.DayRead(); }, 5));
    EXPECT_EQ(chest.opportunityCount, 5);
}

TEST(TreasureChest, TheSeniorVideosCoinsSplitOverSixSlotsAndTheSixCardsAreDealt) {
    ChestFixture f;
    auto& chest = f.OpenChest();
    ASSERT_TRUE(f.Press("TreasureChestPanel/panel/seniorBtn"));
    auto calls = f.Host().TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "playRewardedVideo");
    EXPECT_EQ(calls[0].args, std::vector<plat::HostArg>{2});
    // A modularType of 1 marks the coming coins as the chest's; the payment below puts it back to
    // 0.
    EXPECT_EQ(f.Receiver().modularType, 1);

    f.PayVideo(100);
    EXPECT_EQ(f.Receiver().modularType, 0);
    ASSERT_TRUE(f.Shown("TreasureChestPanel/seniorView"));
    const auto shares = f.Slots(chest);
    ASSERT_EQ(shares.size(), 6u);
    int sum = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        // Five shares of 8 to 11 use up 40 to 55 of the 100 coins, which leaves 45 to 60 for the
        // sixth. That is why the range check skips the last slot.
        if (k < 5) {
            EXPECT_GE(shares[k], 8);
            EXPECT_LE(shares[k], 11);
        }
        sum += shares[k];
    }
    EXPECT_EQ(sum, 100);

    // One card every 0.5 s; the deal stops after the sixth.
    f.Wait(1.55);
    // Cards turn at 0.5, 1.0 and 1.5 s, so 1.55 s gives three with a small margin.
    EXPECT_EQ(chest.cardTurnIndex, 3);
    f.Wait(2.5);
    // By now 4.05 s have passed, time for eight cards at this pace, so an index of 6 shows that
    // the deal has ended.
    EXPECT_EQ(chest.cardTurnIndex, 6);
    // Each card shows its slot's share of what the video paid, and no amount of its own.
    int coins = 0;
    for (int k = 0; k < 6; ++k) {
        CardTurnOver& card = *chest.seniorRewards[static_cast<std::size_t>(k)];
        EXPECT_EQ(card.GetNode().Name(), "CardTurnOver" + std::to_string(k));
        EXPECT_TRUE(card.coin_Img->GetNode().ActiveSelf());
        EXPECT_FALSE(card.hb_Img->GetNode().ActiveSelf());
        EXPECT_EQ(card.coin_Count->text, "X " + std::to_string(shares[static_cast<std::size_t>(k)]));
        // Cards write "X " with a space where slots write "x", hence two characters are cut here
        // and one in Slots.
        coins += plat::text::ParseInt(card.coin_Count->text.substr(2), 0);
    }
    EXPECT_EQ(coins, 100);
    EXPECT_EQ(chest.allCoins, 100);
    EXPECT_FLOAT_EQ(chest.money, 0);

    ASSERT_TRUE(f.Press("TreasureChestPanel/seniorView/panel/seniorViewBtn"));
    EXPECT_FALSE(f.Shown("TreasureChestPanel/seniorView"));
    f.Wait(0.6);
    EXPECT_EQ(chest.coinsCount->text, std::to_string(coins));
}

TEST(TreasureChest, SlotsAndCardsWithNoShareAreNotShown) {
    struct Case {
        int coins;
        int shown;
    };
    // Three coins cannot reach six slots, so three are shown; 25 coins are enough for all six, and
    // 0 coins show none.
    for (Case c : {Case{0, 0}, Case{3, 3}, Case{25, 6}}) {
        ChestFixture f;
        auto& chest = f.OpenChest();
        ASSERT_TRUE(f.Press("TreasureChestPanel/panel/seniorBtn"));
        f.PayVideo(c.coins);
        int slots = 0, cards = 0;
        for (int k = 0; k < 6; ++k) {
            // Each bool adds 0 or 1 to the tally.
            slots += f.Shown("TreasureChestPanel/seniorView/panel/SeniorRewardItem" + std::to_string(k));
            cards += chest.seniorRewards[static_cast<std::size_t>(k)]->GetNode().ActiveSelf();
        }
        EXPECT_EQ(slots, c.shown) << c.coins;
        EXPECT_EQ(cards, c.shown) << c.coins;
        // Longer than the 3 s that six cards take, so the total is read after the deal.
        f.Wait(3.5);
        EXPECT_EQ(chest.allCoins, c.coins);
    }
}

TEST(TreasureChest, AnAnswerItDidNotAskForOrABadCountShowsNothing) {
    ChestFixture f;
    auto& chest = f.OpenChest();
    // No video has been asked for yet, so neither the host's message nor a direct call with coins
    // may open the senior view.
    f.Send("TreasureChestPanel", "VideoCallback", "suss");
    EXPECT_FALSE(f.Shown("TreasureChestPanel/seniorView"));
    chest.OnSeniorCoins(100);
    EXPECT_FALSE(f.Shown("TreasureChestPanel/seniorView"));

    ASSERT_TRUE(f.Press("TreasureChestPanel/panel/seniorBtn"));
    // This time the video was asked for, so the negative count alone has to keep the view shut.
    f.PayVideo(-30);
    EXPECT_FALSE(f.Shown("TreasureChestPanel/seniorView"));
}

TEST(TreasureChest, ClosingTheChestLeavesNoCoinRouteBehind) {
    ChestFixture f;
    f.OpenChest();
    ASSERT_TRUE(f.Press("TreasureChestPanel/panel/seniorBtn"));
    ASSERT_TRUE(f.Press("TreasureChestPanel/panel/closeBtn"));
    // Closing has to clear the route itself, because the video's coins can still arrive after the
    // panel is gone.
    EXPECT_EQ(f.Receiver().modularType, 0);
    f.PayVideo(100);
    EXPECT_FALSE(f.Shown("TreasureChestPanel/seniorView"));
}

TEST(TreasureChest, TheCashValueLineShowsTheHostsFenInYuan) {
    ChestFixture f;
    // Set before the chest opens, since the line is checked straight after opening; 1234 fen make
    // 12.34 yuan.
    f.Host().SetResult("getNumber", plat::HostResult("1234"));
    auto& chest = f.OpenChest();
    EXPECT_EQ(chest.moneyTxt->text, "当前余额 <size=60>12.34</size> 元");
}

}  // namespace
}  // namespace gp::testing
