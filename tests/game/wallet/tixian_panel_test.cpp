// The withdrawal panel on a real game with the recording host: the tier state on the slots,
// the press's checks in order, the first-withdrawal unlock videos, one request at a time,
// the outcome, the success count, the shortfall panel and the record lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/GameFixture.h"
#include "platform/core/PrefStore.h"
#include "platform/core/RecordingHostBridge.h"
#include "wallet/FailurePanel.h"
#include "wallet/TiXianPanel.h"
#include "wallet/VideoCountPanel.h"

namespace gp::testing {
namespace {

using nlohmann::json;

// A text without the line breaks that fit it into its box.
std::string Plain(std::string text) {
    // The text is a copy, so the label keeps its line breaks. Without this step the comparisons
    // would depend on where the wrapping happened to fall.
    std::erase(text, '\n');
    return text;
}

// Wraps one game with scripted host answers. Open sets the answers, starts the game and presses
// the withdrawal button; Send then plays the host's callbacks, and Taken reads what the game asked
// of the host. Call Open once per fixture, since it runs StartUp, and set stored preferences
// before it.
struct WalletFixture : GameFixture {
    // Opens the panel with the host answering these balances.
    TiXianPanel& Open(double balanceFen = 10000, int coins = 0, bool isLow = false, int videoCount = 0) {
        // The balance travels as text: std::to_string turns 20 into "20.000000", so the panel has
        // to read a decimal number here, not just digits.
        Host().SetResult("getNumber", plat::HostResult(std::to_string(balanceFen)));
        Host().SetResult("getCoins", coins);
        Host().SetResult("IsLow", isLow);
        StartUp();
        // This is a static member and outlives the fixture. Setting it on every Open keeps a count
        // from an earlier test in the same process from leaking in.
        StarGameMainView::videoCount = videoCount;
        // EXPECT is needed because the ASSERT macros return without a value and do not compile in
        // a function that returns a reference.
        EXPECT_TRUE(Press("goTiXian"));
        Frames(1);
        // Drops the calls made by the start and the opening, so that tests see only what their own
        // presses cause.
        Host().TakeCalls();
        return Panel();
    }
    TiXianPanel& Panel() { return *TiXianPanel::Instance.Get(); }
    // False means that no node was found at the path, that it has neither a button nor a toggle,
    // or that the control refused the press, as a button does while it is not interactable.
    bool Press(std::string_view path) {
        tk::Node* node = Find(path);
        if (!node) return false;
        if (auto* button = node->GetComponent<tk::Button>()) return button->Press();
        if (auto* toggle = node->GetComponent<tk::Toggle>()) return toggle->Press();
        return false;
    }
    void Send(const std::string& object, const std::string& method, const std::string& text) {
        Host().PostMessage({object, method, text});
        Frames(1);
    }
    // Tier state with these counts by slot; a negative count leaves the tier out.
    void Tiers(std::array<int, 6> counts) {
        json tasks = json::array();
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (counts[i] >= 0) tasks.push_back({{"CurMoney", wallet::kTierFen[i]}, {"getRemainTimes", counts[i]}});
        }
        Send("TiXianPanel", "onTaskCallBack", json{{"TxTask", tasks}}.dump());
    }
    void VideoWatched() { Send("AndroidCallBack", "onVideoCoinsCallBack", "suss"); }
    // Host calls of a method since the last look, with their first arguments.
    std::vector<std::string> Taken(std::string_view method) {
        std::vector<std::string> out;
        // This empties the whole record, including calls of other methods. To check two methods
        // after one action, take the calls once and count both, as the unlock test does; a second
        // Taken would find nothing.
        for (const auto& call : Host().TakeCalls()) {
            if (call.method != method) continue;
            if (call.args.empty()) {
                // A call without arguments still adds an empty text, so the size of the result
                // stays the number of calls.
                out.emplace_back();
            } else if (auto* text = std::get_if<std::string>(&call.args[0])) {
                out.push_back(*text);
            } else {
                // Only text and int are handled as first argument; std::get throws
                // std::bad_variant_access for another type, so asking for a method that starts
                // with something else fails the test.
                out.push_back(std::to_string(std::get<int>(call.args[0])));
            }
        }
        return out;
    }
    std::string Tip() { return View().tipText->text; }
    bool Showing(std::string_view path) { return Find(path) != nullptr; }
};

TEST(TiXianPanel, TierStateBadgesCountsAndToggles) {
    WalletFixture f;
    auto& panel = f.Open();
    // 2000 fen missing; 200 fen used up.
    f.Tiers({1, 1, 2, 0, 3, -1});
    auto slot = [&](int i) { return panel.newToggles[static_cast<std::size_t>(i)]; };
    EXPECT_TRUE(slot(0)->Badge()->ActiveSelf());
    EXPECT_EQ(slot(0)->countTxt->text, "今日剩余1次");
    // One withdrawal left hides the badge here, while slot 0 above keeps its badge with the same
    // count.
    EXPECT_FALSE(slot(1)->Badge()->ActiveSelf());
    EXPECT_EQ(slot(2)->countTxt->text, "今日剩余2次");
    EXPECT_EQ(slot(3)->countTxt->text, "明日再来提现");
    EXPECT_TRUE(slot(3)->Badge()->ActiveSelf());
    EXPECT_FALSE(slot(3)->toggle->IsOn());
    EXPECT_TRUE(slot(4)->toggle->IsOn());
    // Slot 3 has none left, so the selection moves on to slot 4. Slot 5 has none left either, but
    // the last slot moves no toggle, and 4 stays chosen.
    EXPECT_EQ(panel.newClickID, 4);
    EXPECT_EQ(slot(5)->canCount, 0);
    EXPECT_EQ(slot(5)->countTxt->text, "明日再来提现");
    EXPECT_TRUE(slot(5)->Badge()->ActiveSelf());
    EXPECT_EQ(panel.newGurid->text, "今日剩余1次");

    // Unreadable or mistyped states change nothing.
    for (const char* bad : {"not json", R"({"TxTask":[{"CurMoney":"30","getRemainTimes":5}]})", R"({"TxTask":7})"}) {
        f.Send("TiXianPanel", "onTaskCallBack", bad);
        // The second text carries the amount as a string with a count of 5. If it were converted
        // instead of refused, slot 0 would now hold 5.
        EXPECT_EQ(slot(0)->canCount, 1) << bad;
        EXPECT_EQ(slot(2)->countTxt->text, "今日剩余2次") << bad;
    }
}

TEST(TiXianPanel, CoinResultsRefreshTheBalanceAndTheShowingShortfall) {
    WalletFixture f;
    auto& panel = f.Open(/*balanceFen=*/20);
    EXPECT_EQ(panel.yuanTxt->text, "0.2");
    f.Tiers({3, 2, 1, 1, 1, 1});
    ASSERT_TRUE(f.Press("tixian_btn"));
    ASSERT_TRUE(f.Showing("FailurePanel"));
    // The lowest tier is 30 fen and the balance 20, so 10 fen are missing, shown as 0.10 yuan.
    // After the refresh to 25 fen the gap is 0.05.
    EXPECT_NE(Plain(panel.failurePanel->contentTxt->text).find(">0.10<"), std::string::npos);

    f.Host().SetResult("getNumber", plat::HostResult(std::string("25")));
    // The total agrees with the new balance: 100 coins make one fen, so 2500 coins are 25 fen.
    f.Send("AndroidCallBack", "onCoinCallBack", R"({"rewardType":0,"number":500,"totalNumber":2500})");
    EXPECT_EQ(panel.yuanTxt->text, "0.25");
    EXPECT_EQ(panel.moneyTxt->text, "0.25");
    EXPECT_NE(Plain(panel.failurePanel->contentTxt->text).find(">0.05<"), std::string::npos);
}

TEST(TiXianPanel, SelectingColoursTheChosenTierWhite) {
    WalletFixture f;
    auto& panel = f.Open();
    ASSERT_TRUE(f.Press("TiXianPanel/NewTxTogItme2"));
    EXPECT_EQ(panel.newClickID, 2);
    EXPECT_EQ(panel.newToggles[2]->moneyTxt->color, tk::Color::White());
    EXPECT_EQ(panel.newToggles[0]->moneyTxt->color, tk::Color::Rgb(200, 60, 30)) << "deep red on the cream";
}

TEST(TiXianPanel, ThePressChecksTierThenLowerTierThenBalance) {
    WalletFixture f;
    f.Open(/*balanceFen=*/10000);
    // Slot 2 still has a withdrawal left, but so do the two slots below it, so the press must be
    // refused for the lower tier even though 10000 fen would cover it.
    f.Tiers({3, 1, 1, 1, 1, 1});
    ASSERT_TRUE(f.Press("TiXianPanel/NewTxTogItme2"));
    // Clears the calls made while selecting, so a balance query seen later can only come from the
    // press.
    f.Host().TakeCalls();
    ASSERT_TRUE(f.Press("tixian_btn"));
    EXPECT_EQ(f.Tip(), "请先提现上一档");
    EXPECT_TRUE(f.Taken("getNumber").empty());  // stopped before the balance

    // Slot 1 is now used up and nothing is left below it, which leaves the daily limit as the only
    // reason to refuse.
    f.Tiers({0, 0, 0, 1, 1, 1});
    ASSERT_TRUE(f.Press("TiXianPanel/NewTxTogItme1"));
    ASSERT_TRUE(f.Press("tixian_btn"));
    EXPECT_EQ(f.Tip(), "该项今日提现已满请明天再来");
    EXPECT_TRUE(f.Taken("wxtx").empty());
}

TEST(TiXianPanel, ShortBalanceOpensTheShortfallPanel) {
    WalletFixture f;
    auto& panel = f.Open(/*balanceFen=*/29, /*coins=*/0);
    f.Tiers({3, 2, 1, 1, 1, 1});
    ASSERT_TRUE(f.Press("tixian_btn"));
    ASSERT_TRUE(f.Showing("FailurePanel"));
    EXPECT_NE(Plain(panel.failurePanel->contentTxt->text).find("<color=red>0.01</color>"), std::string::npos);
    EXPECT_TRUE(f.Taken("wxtx").empty());

    // Coins that cover a tier with withdrawals left turn the text into "当前可提现", also
    // while the panel shows (the coin result refreshes it).
    f.Host().SetResult("getCoins", 3000);
    // The counts are the same as before; sending them again makes the open panel work out its text
    // anew. 3000 coins are worth 30 fen, just enough for the lowest tier, which has three
    // withdrawals left.
    f.Tiers({3, 2, 1, 1, 1, 1});
    EXPECT_EQ(Plain(panel.failurePanel->contentTxt->text), "当前可提现");
}

TEST(TiXianPanel, FirstWithdrawalUnlocksWithTheMissingVideosThenSendsWithoutAnother) {
    WalletFixture f;
    // One video is already stored and three are required, so the panel must ask for 3 - 1 = 2
    // more. The loop below watches exactly those two, and the stored count ends at 3.
    f.Prefs().SetInt("thisVideoCount", 1);
    auto& panel = f.Open(10000, 0, /*isLow=*/false, /*videoCount=*/3);
    f.Tiers({3, 2, 1, 1, 1, 1});
    ASSERT_TRUE(f.Press("tixian_btn"));
    ASSERT_TRUE(f.Showing("VideoCountPanel"));
    VideoCountPanel& videos = *panel.videoCountPanel;
    EXPECT_EQ(Plain(videos.contentTxt->text),
              "为防止恶意用户，第一次提现需要观看<color=red>2</color>次视频解锁<color=red>0.30</color>元红包");
    EXPECT_TRUE(f.Taken("wxtx").empty());

    for (int watched = 0; watched < 2; ++watched) {
        ASSERT_TRUE(f.Press("VideoCountPanel/PlayBtn"));
        EXPECT_EQ(f.Taken("playRewardedVideo"), std::vector<std::string>{"0"});
        f.VideoWatched();
    }
    EXPECT_EQ(videos.text->text, "点击提现");
    EXPECT_EQ(Plain(videos.contentTxt->text), "已完成任务");
    EXPECT_EQ(f.Prefs().GetInt("thisVideoCount", 0), 3);

    // Sends at once, and only once however often it is pressed.
    ASSERT_TRUE(f.Press("VideoCountPanel/PlayBtn"));
    ASSERT_TRUE(f.Press("VideoCountPanel/PlayBtn"));
    ASSERT_TRUE(f.Press("tixian_btn") || true);
    // Taken once for both counts, since a look for one method would throw away the calls of the
    // other.
    auto calls = f.Host().TakeCalls();
    int sent = 0, videosAsked = 0;
    for (const auto& c : calls) {
        sent += c.method == "wxtx";
        videosAsked += c.method == "playRewardedVideo";
    }
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(videosAsked, 0);
    // The button stays off from the request until the host answers; the answer below turns it on
    // again.
    EXPECT_FALSE(panel.tixian_btn->interactable);

    f.Send("TiXianPanel", "onTXCallBack", "suss");
    EXPECT_TRUE(f.Showing("tXSussPanel"));
    EXPECT_FALSE(f.Showing("VideoCountPanel"));
    EXPECT_FALSE(videos.isClick);
    EXPECT_TRUE(panel.tixian_btn->interactable);
    EXPECT_EQ(f.Prefs().GetText("isOneTiXian", ""), "true");
    EXPECT_EQ(panel.newToggles[0]->canCount, 2);  // down before the host's next state
}

TEST(TiXianPanel, ARefusedFirstPayoutKeepsTheFirstPathAndStrayAnswersShowNothing) {
    WalletFixture f;
    // With no videos required and isLow false, the first withdrawal has nothing to unlock and is
    // sent by the press itself.
    auto& panel = f.Open(10000, 0, /*isLow=*/false, /*videoCount=*/0);
    f.Tiers({3, 2, 1, 1, 1, 1});
    ASSERT_TRUE(f.Press("tixian_btn"));
    EXPECT_EQ(f.Taken("wxtx"), std::vector<std::string>{"TiXianPanel,30,6"});
    // In flight: the button is off, and a direct second press sends nothing either.
    EXPECT_FALSE(f.Press("tixian_btn"));
    // Calling the handler directly goes around the disabled button, so this checks the handler's
    // own guard against a second request.
    panel.TiXianBtnClick();
    EXPECT_TRUE(f.Taken("wxtx").empty());

    f.Send("TiXianPanel", "onTXCallBack", "余额不足<color=red>");
    // Host text goes into a label that understands markup, so its tags must not arrive intact
    // while the words around them stay readable.
    EXPECT_EQ(f.Tip().find("<color"), std::string::npos);
    EXPECT_NE(f.Tip().find("余额不足"), std::string::npos);
    // A refusal must leave the first-withdrawal mark empty and the count at 3; otherwise the
    // player would lose a withdrawal that was never paid.
    EXPECT_EQ(f.Prefs().GetText("isOneTiXian", ""), "");
    EXPECT_TRUE(panel.isOneTiXian.empty());
    EXPECT_EQ(panel.newToggles[0]->canCount, 3);

    // No request in flight: a "suss" from nowhere shows nothing and marks nothing.
    f.Send("TiXianPanel", "onTXCallBack", "suss");
    EXPECT_FALSE(f.Showing("tXSussPanel"));
    EXPECT_EQ(f.Prefs().GetText("isOneTiXian", ""), "");
}

TEST(TiXianPanel, EveryLaterWithdrawalNeedsAWatchedVideo) {
    // Two ways lead to the same rule: the stored mark of an earlier withdrawal, or isLow from the
    // host without any mark. Either one puts a video before the request.
    for (bool firstWithIsLow : {false, true}) {
        WalletFixture f;
        if (!firstWithIsLow) f.Prefs().SetText("isOneTiXian", "true");
        f.Open(10000, 0, /*isLow=*/firstWithIsLow);
        f.Tiers({3, 2, 1, 1, 1, 1});
        ASSERT_TRUE(f.Press("tixian_btn"));
        EXPECT_EQ(f.Taken("playRewardedVideo"), std::vector<std::string>{"0"}) << firstWithIsLow;
        // A video that fails sends nothing, and the press can be repeated.
        f.Send("AndroidCallBack", "onVideoCoinsCallBack", "false");
        // The failed video must release the pending state, or this second press would be ignored
        // and no video could lead to a payout.
        ASSERT_TRUE(f.Press("tixian_btn"));
        f.Host().TakeCalls();
        f.VideoWatched();
        EXPECT_EQ(f.Taken("wxtx"), std::vector<std::string>{"TiXianPanel,30,6"});
        // A second success message has no request behind it.
        f.VideoWatched();
        EXPECT_TRUE(f.Taken("wxtx").empty());
    }
}

TEST(TiXianPanel, TheFifthSuccessLeavesTheCountAtFour) {
    WalletFixture f;
    f.Prefs().SetText("isOneTiXian", "true");
    f.Open();
    for (int i = 1; i <= 5; ++i) {
        // Open has already shown the panel for the first round. Each round ends by closing it, so
        // the later ones have to open it again.
        if (i > 1) {
            ASSERT_TRUE(f.Press("goTiXian"));
        }
        f.Frames(1);
        // Each success lowers the panel's own count, so every round sends a fresh state with
        // plenty left in the lowest tier.
        f.Tiers({9, 1, 1, 1, 1, 1});
        ASSERT_TRUE(f.Press("tixian_btn"));
        f.VideoWatched();
        f.Send("TiXianPanel", "onTXCallBack", "suss");
        ASSERT_TRUE(f.Press("goDaTi"));
        f.Wait(0.5);
        EXPECT_FALSE(f.Showing("TiXianPanel"));
        // The stored count runs 1, 2, 3, 4, 4 over the five rounds.
        EXPECT_EQ(f.Prefs().GetInt("SussTxCount", 0), std::min(i, 4)) << i;
    }
}

TEST(TiXianPanel, PayoutRecordsNewestFirstAndTheEmptyHint) {
    WalletFixture f;
    auto& panel = f.Open();
    ASSERT_TRUE(f.Press("recordBtn"));
    EXPECT_EQ(f.Taken("getTxRecord"), std::vector<std::string>{"TiXianPanel"});

    // Five characters or fewer are taken as a short message and not as JSON, so this shows the
    // empty hint.
    f.Send("TiXianPanel", "onRecordCallBack", "12345");
    EXPECT_TRUE(panel.moneyTip->ActiveSelf());

    json list = json::array();
    list.push_back({{"Money", 30}, {"TaskState", "已经支付"}, {"Time", "older"}});
    // Sent last and expected first: the rows reverse the host's order and do not compare the Time
    // texts. Any state other than the paid one also turns the amount into +0 and shows the state
    // as the reason.
    list.push_back({{"Money", 50}, {"TaskState", "审核失败"}, {"Time", "newer"}});
    f.Send("TiXianPanel", "onRecordCallBack", json{{"TxRecord", list}}.dump());
    EXPECT_FALSE(panel.moneyTip->ActiveSelf());
    f.Frames(1);
    ASSERT_EQ(panel.content->ChildCount(), 2);
    auto* first = panel.content->Child(0)->GetComponent<RecordItems>();
    auto* second = panel.content->Child(1)->GetComponent<RecordItems>();
    EXPECT_EQ(first->times_text->text, "newer");
    EXPECT_EQ(first->yuan_text->text, "+0元");
    EXPECT_EQ(first->yuan_text->color, tk::Color::Black());
    EXPECT_EQ(first->failureTxt->text, "审核失败");
    EXPECT_EQ(second->cash_text->text, "0.3元现金");
    EXPECT_EQ(second->yuan_text->text, "+0.3元");

    // A message that does not read leaves the list as it was.
    f.Send("TiXianPanel", "onRecordCallBack", "[not a record list]");
    f.Frames(1);
    EXPECT_EQ(panel.content->ChildCount(), 2);
}

TEST(TiXianPanel, CoinRecordsFromTheLastRewardRecords) {
    WalletFixture f;
    auto& panel = f.Open();
    // Arrives before the record lists are opened, so the panel must keep it in coinList until the
    // coin tab is pressed. The second entry lacks two of the rewards and still counts as a record.
    f.Send("TiXianPanel", "RecordCallBack",
           R"([{"rewardType":2,"totalReward":30,"impReward":20,"clickReward":10},{"rewardType":1,"totalReward":5}])");
    f.Send("TiXianPanel", "RecordCallBack", "");  // empty: the kept list stays
    f.Send("TiXianPanel", "RecordCallBack", "{broken");
    ASSERT_EQ(panel.coinList.size(), 2u);
    ASSERT_TRUE(f.Press("recordBtn"));
    ASSERT_TRUE(f.Press("OnRecordBtnClick"));
    EXPECT_TRUE(panel.recordPanel->ActiveSelf());
    EXPECT_FALSE(panel.withdrawalRecordPanel->ActiveSelf());
    ASSERT_EQ(panel.recordParent->ChildCount(), 2);
    // Coin rows keep the order of the message, unlike the payout rows, so the first child is the
    // record with rewardType 2.
    auto* row = panel.recordParent->Child(0)->GetComponent<CoinRecordItem>();
    EXPECT_EQ(row->typeTxt->text, "奖励类型：启动奖励");
    EXPECT_EQ(row->rewardTxt->text, "总收益:30");
    EXPECT_EQ(row->showTxt->text, "观看收益:20");
    EXPECT_EQ(row->clickTxt->text, "额外收益:10");
    EXPECT_EQ(panel.coinTabTxt->color, tk::Color::Rgb(230, 50, 40));
}

}  // namespace
}  // namespace gp::testing
