// The wallet's rules as tables: what a tier state shows on each slot, the withdraw press's
// tier checks, the coins that cover a tier, the shortfall and video-count texts, the payout
// and coin rows, and the winners' names, marquee timing and row highlight.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Winners.h"
#include "bridge/HostText.h"
#include "platform/core/Random.h"
#include "wallet/TextWrap.h"
#include "wallet/rules/WithdrawRules.h"

namespace gp::wallet {
namespace {
using namespace gp::winners;  // the generated winners live beside the wallet rules they feed

TEST(WalletRules, TierStateMatchesSlotsByAmount) {
    TaskJsonDate state;
    state.TxTask = {{.CurMoney = 50, .getRemainTimes = 2}, {.CurMoney = 30, .getRemainTimes = 3},
                    {.CurMoney = 77, .getRemainTimes = 9}, {.CurMoney = 500, .getRemainTimes = -4},
                    {.CurMoney = 100, .getRemainTimes = 1}};
    // 200 and 2000 are missing: none left; 77 fen has no slot; a negative count is none.
    EXPECT_EQ(CountsFromTierState(state), (TierCounts{3, 2, 1, 0, 0, 0}));
}

TEST(WalletRules, WhatEachSlotShows) {
    struct Case {
        int slot, count;
        SlotView view;
    };
    const std::string tomorrow = "明日再来提现";
    const std::vector<Case> cases{
        {0, 0, {true, tomorrow, true, true}},
        {0, 1, {true, "今日剩余1次", false, false}},  // the lowest tier keeps its badge
        {0, 3, {true, "今日剩余3次", false, false}},
        {1, 0, {true, tomorrow, true, true}},
        {1, 1, {false, std::nullopt, false, false}},
        {4, 2, {true, "今日剩余2次", false, false}},
        {5, 0, {true, tomorrow, false, false}},  // the last tier moves no toggle
        {5, 1, {false, std::nullopt, false, false}},
        {5, 5, {true, "今日剩余5次", false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(ViewOfSlot(c.slot, c.count), c.view) << c.slot << "/" << c.count;
}

TEST(WalletRules, TierChecksOfThePress) {
    struct Case {
        TierCounts counts;
        int slot;
        std::optional<std::string> refusal;
    };
    const std::string full = "该项今日提现已满请明天再来";
    const std::string lower = "请先提现上一档";
    const std::vector<Case> cases{
        {{3, 2, 1, 1, 1, 1}, 0, std::nullopt},
        {{0, 2, 1, 1, 1, 1}, 0, full},
        {{3, 2, 1, 1, 1, 1}, 2, lower},  // whatever the balance
        {{0, 0, 1, 1, 1, 1}, 2, std::nullopt},
        {{0, 1, 0, 1, 1, 1}, 2, full},   // used up comes before the lower tier
        {{0, 0, 0, 0, 0, 1}, 5, std::nullopt},
        {{0, 0, 0, 0, 0, 0}, 6, full},
    };
    for (const Case& c : cases) EXPECT_EQ(TierRefusal(c.counts, c.slot), c.refusal) << c.slot;
}

TEST(WalletRules, CoinsCoverATierWithWithdrawalsLeft) {
    EXPECT_FALSE(AnyTierCovered({3, 2, 1, 1, 1, 1}, 2999));
    EXPECT_TRUE(AnyTierCovered({3, 2, 1, 1, 1, 1}, 3000));
    EXPECT_FALSE(AnyTierCovered({0, 2, 1, 1, 1, 1}, 4999));
    EXPECT_TRUE(AnyTierCovered({0, 2, 1, 1, 1, 1}, 5000));
    EXPECT_FALSE(AnyTierCovered({0, 0, 0, 0, 0, 0}, 10'000'000));
}

TEST(WalletRules, ShortfallNamesWhatTheSelectedTierLacks) {
    auto missing = [](int tier, double balance) {
        const std::string text = ShortfallText(false, tier, balance);
        const auto open = text.find("<color=red>") + 11;
        return text.substr(open, text.find("</color>") - open);
    };
    EXPECT_EQ(missing(30, 29), "0.01");
    EXPECT_EQ(missing(30, 0), "0.30");
    EXPECT_EQ(missing(2000, 150), "18.50");
    EXPECT_EQ(missing(30, 90), "0.00");  // never a negative figure
    EXPECT_EQ(ShortfallText(false, 30, 29),
              "您的账户金额不足，还差<color=red>0.01</color>元即可提现，您可以点击下方直接领现金按钮快速提现");
    EXPECT_EQ(ShortfallText(true, 30, 29), "当前可提现");
}

TEST(WalletRules, VideoCountTexts) {
    EXPECT_EQ(VideoCountText(2).content,
              "为防止恶意用户，第一次提现需要观看<color=red>2</color>次视频解锁<color=red>0.30</color>元红包");
    EXPECT_FALSE(VideoCountText(2).buttonLabel);
    for (int done : {0, -1}) {
        EXPECT_EQ(VideoCountText(done).content, "已完成任务");
        EXPECT_EQ(VideoCountText(done).buttonLabel, std::optional<std::string>("点击提现"));
    }
}

TEST(WalletRules, PayoutRowsAndTheirOrder) {
    EXPECT_EQ(MakePayoutRow({.Method = "微信", .Time = "2026-01-02 10:00:00", .Money = 30, .TaskState = "已经支付"}),
              (PayoutRow{"0.3元现金", "+0.3元", false, "", "2026-01-02 10:00:00"}));
    const PayoutRow refused = MakePayoutRow({.Method = "微信", .Time = "t", .Money = 2000, .TaskState = "审核中<b>"});
    EXPECT_EQ(refused.yuan, "+0元");
    EXPECT_TRUE(refused.yuanBlack);
    EXPECT_EQ(refused.cash, "20元现金");
    EXPECT_EQ(refused.failure, EscapeMarkup("审核中<b>"));  // host text stays plain

    // Exactly five characters (Chinese ones count once): the empty hint.
    EXPECT_TRUE(ReadPayoutList("暂无记录!").shortMessage);
    EXPECT_TRUE(ReadPayoutList("").shortMessage);
    // Six or more are read as JSON; not JSON is refused.
    PayoutList bad = ReadPayoutList("{oops}");
    EXPECT_FALSE(bad.shortMessage);
    EXPECT_TRUE(bad.refused);

    nlohmann::json list = nlohmann::json::array();
    for (int fen : {30, 50, 100}) list.push_back({{"Money", fen}, {"TaskState", "已经支付"}, {"Time", std::to_string(fen)}});
    PayoutList rows = ReadPayoutList(nlohmann::json{{"TxRecord", list}}.dump());
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.rows[0].time, "100");
    EXPECT_EQ(rows.rows[2].time, "30");
}

TEST(WalletRules, CoinRows) {
    EXPECT_EQ(MakeCoinRow(2, 30, 1, 2), (CoinRow{"奖励类型：启动奖励", "额外收益:1", "观看收益:2", "总收益:30"}));
    EXPECT_EQ(MakeCoinRow(1, 0, 0, 0).type, std::optional<std::string>("奖励类型：广告展示奖励"));
    EXPECT_EQ(MakeCoinRow(0, 0, 0, 0).type, std::optional<std::string>("奖励类型：任务奖励"));
    EXPECT_FALSE(MakeCoinRow(7, 0, 0, 0).type);
}

TEST(Winners, NamesHaveTwoOrThreeCharactersOrOneMoreForSiTu) {
    EXPECT_EQ(SurnameCount(), 160u);
    EXPECT_EQ(GivenPoolSize(), 527u);
    auto characters = [](const std::string& s) { return CharacterCount(s); };
    struct Case {
        int surname, selector;
        std::size_t length;
    };
    // 117 is "司徒".
    const std::vector<Case> cases{{0, 0, 2}, {0, 2, 2}, {0, 3, 3}, {159, 5, 3}, {117, 1, 3}, {117, 4, 4}};
    for (const Case& c : cases) {
        plat::Random random(1);
        random.ScriptInts({c.surname, c.selector, 0, 526});
        const std::string name = GetChinessName(random);
        EXPECT_EQ(characters(name), c.length) << name;
    }
    plat::Random random(1);
    random.ScriptInts({0, 3, 0, 526});
    EXPECT_EQ(GetChinessName(random), "白震幼");
    plat::Random free(7);
    for (int i = 0; i < 500; ++i) {
        const std::size_t n = characters(GetChinessName(free));
        EXPECT_TRUE(n >= 2 && n <= 4) << n;
    }
}

TEST(Winners, AnnouncementAndScrollTiming) {
    EXPECT_EQ(Announcement("白震", 3), "微信用户【白震】成功提取100元奖金");
    EXPECT_EQ(Announcement("白震", 4), "微信用户【白震】成功提取200元奖金");
    EXPECT_EQ(FirstAnnouncement("白震"), "微信用户【白震】成功提取100元奖金");
    EXPECT_FLOAT_EQ(ScrollSeconds(ScrollDistance(600)), 10);
    EXPECT_FLOAT_EQ(ScrollDistance(0), 400);
}

TEST(Winners, RowAmountDateAndHighlight) {
    EXPECT_FALSE(RowHighlighted(5000));
    EXPECT_TRUE(RowHighlighted(5001));
    EXPECT_EQ(CentsText(5000), "50.00");
    EXPECT_EQ(CentsText(1), "0.01");
    EXPECT_EQ(CentsText(8799), "87.99");
    EXPECT_EQ(RowDate({.year = 2026, .month = 1, .day = 5}), "2026-1-5");
}

TEST(WalletRules, LongTextsBreakBetweenCharactersNeverInsideMarkup) {
    // Without font metrics a Chinese character is one em wide: two fit in 100 at size 40.
    EXPECT_EQ(WrapToWidth("<color=red>一二三四</color>五六", 40, 100), "<color=red>一二\n三四</color>\n五六");
    EXPECT_EQ(WrapToWidth("一二", 40, 100), "一二");
    EXPECT_EQ(WrapToWidth("一\n二", 40, 100), "一\n二");
    EXPECT_EQ(WrapToWidth("一二三", 40, 10), "一\n二\n三");  // at least one character a line
}

}  // namespace
}  // namespace gp::wallet
