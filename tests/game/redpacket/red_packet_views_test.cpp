// The paying red-packet views in a running game: the doubling view's two payments and its
// video answers, the plain panel's sources, the close countdown, the level-pass red packet
// with the host's task rewards, the start red packet, the bubble red packet and the novice
// counters.
#include <gtest/gtest.h>

#include "RedPacketFixture.h"
#include "app/GameRoot.h"
#include "bridge/AndroidCallBack.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "redpacket/GiveHBDoubleView.h"
#include "redpacket/GiveHBPanel.h"
#include "redpacket/GuoGuangHBView.h"
#include "redpacket/NewAddHbData.h"
#include "redpacket/QPHB.h"
#include "redpacket/RedPacketOpeners.h"
#include "redpacket/StartGiveHBView.h"
#include "redpacket/TaskRewardPanel.h"

namespace gp::testing {
namespace {

// Runs the paying red-packet views inside a started game and checks that money moves once for each
// reason to pay. A test opens a view directly, by passing a level or by pressing a bubble, then
// presses its buttons and plays the host's answer with Send. The balance is read both live and
// from the store, and bonus reports show which source was credited. Views are reached through
// their static Instance, and waits matter because buttons, countdowns and bubbles follow game
// time.
constexpr const char* kPlainBoard =
    "..........\n..........\n..........\n..........\n..........\n"
    "..........\n..........\nRGBYPRGBYP\nGBYPRGBYPR\nRRGGBBYYPP\n";

// Counts the stars that carry a PFHB child over the whole 10 x 10 grid; an empty cell gives a null
// star and is passed over.
int Bubbles(GameFixture& f) {
    int n = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if (Star* s = f.View().StarAt(x, y); s && s->GetNode().Find("PFHB")) ++n;
        }
    }
    return n;
}

// Opens the doubling view on a known balance. The balance and the host's video answer are set
// before StartUp, and the bonus log is emptied just before opening, so the first TakeBonuses in a
// test sees this opening's payment alone.
struct DoubleFixture : RedPacketFixture {
    GiveHBDoubleView& Open(float balance, int type = 3) {
        Prefs().SetFloat("playerYuE", balance);
        Host().SetResult("isCarpPlayable", "suss");  // the host has a video ready
        StartUp();
        LoadBoard(kPlainBoard);
        TakeBonuses();
        OpenGiveHBDoubleView(type);
        auto* view = GiveHBDoubleView::Instance.Get();
        EXPECT_NE(view, nullptr);
        return *view;
    }
};

// Follows one draw through both payments. With a draw of 1.50 the balance goes from 10 to 11.50 on
// opening and to 13.00 after the video, and later answers leave it there.
TEST(GiveHBDoubleView, PaysOnOpeningAndTheSameAgainForTheWatchedVideoOnce) {
    DoubleFixture f;
    auto& view = f.Open(10);
    EXPECT_EQ(view.GetNode().Name(), "GiveHBDoubleView");
    float first = view.range;
    EXPECT_GE(first, 1.0f);
    EXPECT_LE(first, 2.0f);
    EXPECT_FLOAT_EQ(T.playerYuE, 10 + first);
    EXPECT_FLOAT_EQ(f.StoredYuE(), 10 + first);
    EXPECT_EQ(view.getReward->text, plat::text::Fixed(first, 2));
    EXPECT_EQ(view.double_txt->text, "再领" + plat::text::Fixed(first, 2) + "元");
    // The missing sum is counted from the balance after the first payment, towards 100 yuan.
    EXPECT_EQ(view.yuE->text, "还差" + plat::text::Fixed(100 - (10 + first), 2) + "元可提现");
    // The type the view was opened with appears as the source of the bonus report.
    EXPECT_EQ(f.TakeBonuses(), std::vector<std::string>{"3 " + plat::text::General(first)});

    // Drops the calls made while opening, so the search below finds the request caused by the
    // press.
    f.Host().TakeCalls();
    ASSERT_TRUE(f.Press(view.doubleBtn));
    auto calls = f.Host().TakeCalls();
    bool asked = false;
    // The request carries the view's own name, which is the object the host sends its answer to.
    for (const auto& call : calls) asked |= call.method == "showVideo" && call.args == std::vector<plat::HostArg>{std::string("GiveHBDoubleView")};
    EXPECT_TRUE(asked);

    // Remembers which board is in play; a changed number would mean the answer had dealt a new
    // one.
    std::uint64_t board = f.View().BoardGeneration();
    f.Send("GiveHBDoubleView", "VideoCallback", "suss");
    EXPECT_FLOAT_EQ(T.playerYuE, 10 + 2 * first);
    EXPECT_FLOAT_EQ(f.StoredYuE(), 10 + 2 * first);
    bool event = false;
    // Must come before TakeBonuses, which replaces the buffer these reports are read from.
    for (const auto& r : f.Reports()) event |= r.rfind("QV_ad_reward_show,place,checkindouble,level,", 0) == 0;
    EXPECT_TRUE(event);
    // Source 5 reports the sum of both payments, twice the draw, although only the second was
    // added now.
    EXPECT_EQ(f.TakeBonuses(), std::vector<std::string>{"5 " + plat::text::General(first * 2)});
    EXPECT_FALSE(view.GetNode().ActiveSelf());
    EXPECT_EQ(f.View().BoardGeneration(), board);  // no level was passed: the board stays

    // A duplicate answer, or one after the view closed, pays nothing.
    f.Send("GiveHBDoubleView", "VideoCallback", "suss");
    EXPECT_FLOAT_EQ(T.playerYuE, 10 + 2 * first);
    EXPECT_TRUE(f.TakeBonuses().empty());

    // The next opening pays a new draw and arms the video again.
    OpenGiveHBDoubleView(2);
    EXPECT_TRUE(view.GetNode().ActiveSelf());
    EXPECT_TRUE(view.SecondPaymentArmed());
    // The reference is still good because the closed view is shown again, not rebuilt; its range
    // now holds the new draw.
    EXPECT_FLOAT_EQ(T.playerYuE, 10 + 2 * first + view.range);
}

TEST(GiveHBDoubleView, FailedAnswersKeepTheViewAndTheBoardAndTheFourthNoAdIsSilent) {
    DoubleFixture f;
    auto& view = f.Open(95);
    // A balance of 95 is in the third tier, which pays a single cent, so the amount is known
    // without scripting a draw.
    EXPECT_NEAR(view.range, 0.01f, 1e-6);
    float paid = T.playerYuE;
    std::uint64_t board = f.View().BoardGeneration();
    f.TakeToast();
    // Each answer is to a video the view asked for.
    for (int i = 1; i <= 4; ++i) {
        // Marks a video as requested without pressing the button, which keeps the three-second
        // guard on presses out of the loop. The view ignores answers it did not ask for.
        view.gate.Asked();
        f.Send("GiveHBDoubleView", "VideoCallback", "no ad");
        EXPECT_EQ(f.TakeToast(), i <= 3 ? "广告拉取失败" : "") << i;
    }
    view.gate.Asked();
    f.Send("GiveHBDoubleView", "VideoCallback", "false");
    EXPECT_EQ(f.TakeToast(), "奖励领取失败");
    view.gate.Asked();
    f.Send("GiveHBDoubleView", "VideoCallback", "error");
    EXPECT_TRUE(view.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(T.playerYuE, paid);
    // No failed answer may pay, close the view or deal another board, so the player can try again.
    EXPECT_EQ(f.View().BoardGeneration(), board);
    // After a success the count starts again.
    f.Send("GiveHBDoubleView", "VideoCallback", "suss");
    OpenGiveHBDoubleView(3);
    view.gate.Asked();
    f.Send("GiveHBDoubleView", "VideoCallback", "no ad");
    EXPECT_EQ(f.TakeToast(), "广告拉取失败");
}

TEST(GiveHBDoubleView, TheCloseButtonShowsAfterThreeSecondsOfEachShowing) {
    // The digit changes on whole seconds and the close shows at 3 s, at 60 fps and at 1 ms frames.
    for (double dt : {1.0 / 60, 0.001}) {
        // A new game for each frame length; the same times must hold with coarse and fine frames.
        DoubleFixture f;
        auto& view = f.Open(10);
        // The second round shows that the countdown starts again at 3 instead of carrying on from
        // the first.
        for (int showing = 0; showing < 2; ++showing) {
            EXPECT_FALSE(view.closeBtn->GetNode().ActiveSelf());
            EXPECT_TRUE(view.DJS->GetNode().ActiveSelf());
            EXPECT_EQ(view.DJSText->text, "3");
            // The waits add up to 0.99, 1.01, 2.98 and 3.00 seconds, so each change is checked
            // just before and just after it is due.
            f.Wait(0.99, dt);
            EXPECT_EQ(view.DJSText->text, "3") << dt;
            f.Wait(0.02, dt);
            EXPECT_EQ(view.DJSText->text, "2") << dt;
            f.Wait(1.97, dt);
            EXPECT_FALSE(view.closeBtn->GetNode().ActiveSelf()) << dt;
            f.Wait(0.02, dt);
            EXPECT_TRUE(view.closeBtn->GetNode().ActiveSelf()) << dt;
            EXPECT_FALSE(view.DJS->GetNode().ActiveSelf());
            ASSERT_TRUE(f.Press(view.closeBtn));
            EXPECT_FALSE(view.GetNode().ActiveSelf());
            OpenGiveHBDoubleView(3);
        }
    }
}

TEST(GiveHBDoubleView, APressWithinThreeSecondsOnlyFloatsTheTip) {
    DoubleFixture f;
    auto& view = f.Open(10);
    f.Host().TakeCalls();
    ASSERT_TRUE(f.Press(view.doubleBtn));
    // Press still returns true because the button took the press; the guard inside the handler
    // stops the request, which the count of 1 shows.
    ASSERT_TRUE(f.Press(view.doubleBtn));
    EXPECT_EQ(f.Count("showVideo"), 1);
    EXPECT_NE(view.GetNode().Find("ADtip"), nullptr);
    // Long enough for both the tip to leave and the guard to end, so the next press asks again.
    f.Wait(4.5);
    EXPECT_EQ(view.GetNode().Find("ADtip"), nullptr);
    ASSERT_TRUE(f.Press(view.doubleBtn));
    EXPECT_EQ(f.Count("showVideo"), 2);
}

// Unlike the doubling view, this panel draws when it opens and pays on a press. Two sources are
// set at once to show the order in which they are used up.
TEST(GiveHBPanel, ShowingDrawsAndEitherButtonPaysOnceBySource) {
    RedPacketFixture f;
    f.Prefs().SetFloat("playerYuE", 20);
    f.StartUp();
    GiveHBPanel::flows.Get().rain = true;
    GiveHBPanel::flows.Get().timed = true;
    OpenGiveHBPanel();
    auto* panel = GiveHBPanel::Instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetNode().Name(), "GiveHBPanel");
    EXPECT_FLOAT_EQ(T.playerYuE, 20);  // nothing paid before a press
    float drawn = panel->range;
    f.TakeBonuses();
    ASSERT_TRUE(f.Press(panel->doubleBtn));
    EXPECT_FLOAT_EQ(T.playerYuE, 20 + drawn);
    EXPECT_FLOAT_EQ(f.StoredYuE(), 20 + drawn);
    // The rain is credited first, as source 6, and only its flag is cleared; the timed flag stays
    // for the next showing and is reported as 7.
    EXPECT_EQ(f.TakeBonuses(), std::vector<std::string>{"6 " + plat::text::General(drawn)});
    EXPECT_FALSE(Figure<bool>("isOpenRedRainHB"));
    EXPECT_TRUE(Figure<bool>("isOpenOnlineHB"));
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    // Calls the payment directly because the hidden panel's button is no longer the way in; the
    // amount was already spent by the press.
    panel->LingQu();  // already paid for this showing
    EXPECT_FLOAT_EQ(T.playerYuE, 20 + drawn);

    // The close button pays the same way; the timed flag is next.
    OpenGiveHBPanel();
    float second = panel->range;
    EXPECT_FALSE(panel->closeBtn->GetNode().ActiveSelf());
    // The close button is hidden when the panel opens, so the test waits for it to appear before
    // pressing.
    f.Wait(4.1);
    ASSERT_TRUE(f.Press(panel->closeBtn));
    EXPECT_FLOAT_EQ(T.playerYuE, 20 + drawn + second);
    EXPECT_EQ(f.TakeBonuses(), std::vector<std::string>{"7 " + plat::text::General(second)});

    // With no source set the payment is made and nothing is reported.
    OpenGiveHBPanel();
    float third = panel->range;
    ASSERT_TRUE(f.Press(panel->doubleBtn));
    EXPECT_FLOAT_EQ(T.playerYuE, 20 + drawn + second + third);
    EXPECT_TRUE(f.TakeBonuses().empty());
}

// Walks through three level passes. The first two claim task rewards 11/1 and 11/2 from the host,
// and the third, with both used up, falls back to a rewarded video.
TEST(GuoGuangHBView, ShowsOnAPassAndClaimsEachTaskRewardOnceThenAsksForAVideo) {
    RedPacketFixture f;
    f.StartUp();
    f.LoadBoard(kPlainBoard);
    // A score far above any target makes the verdict below a pass without playing the board.
    f.View().m_context->score = 1000000;
    f.View().ShowGameOverTips();
    auto* view = GuoGuangHBView::Instance.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetNode().Name(), "GuoGuangHBView");
    EXPECT_TRUE(view->GetNode().ActiveSelf());

    // An answer nobody asked for does nothing.
    f.Send("GameRoot", "MoneyCallback", "0.30,0.30");
    EXPECT_TRUE(view->GetNode().ActiveSelf());

    f.Host().TakeCalls();
    ASSERT_TRUE(f.Press(view->KAI));
    auto calls = f.Host().TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().method, "getTaskReward");
    // The numbers name the task and its step; the next pass must send 11,2 and not repeat this
    // one.
    EXPECT_EQ(calls.back().args, std::vector<plat::HostArg>{std::string("11,1,False")});
    EXPECT_FALSE(StarGameMainView::oneHbNoGet);
    // The same message that was ignored above now closes the view and opens the reward panel,
    // since KAI has asked for it.
    f.Send("GameRoot", "MoneyCallback", "0.30,0.30");
    EXPECT_FALSE(view->GetNode().ActiveSelf());
    EXPECT_EQ(Figure<int>("doubleviewType"), 1);
    auto* paid = TaskRewardPanel::Instance.Get();
    ASSERT_NE(paid, nullptr);
    EXPECT_TRUE(paid->GetNode().ActiveSelf());
    EXPECT_EQ(paid->moneyTxt->text, "+0.30");

    // The next pass claims 11/2, the one after asks for a video.
    f.Wait(3.5);
    // The next board must be dealt and accept taps before another pass is forced on it.
    f.WaitUntil([&] { return f.View().isCanClick; });
    f.View().m_context->score = 1000000;
    f.View().ShowGameOverTips();
    EXPECT_TRUE(view->GetNode().ActiveSelf());
    f.Wait(3.1);  // past the three-second guard
    ASSERT_TRUE(f.Press(view->KAI));
    // Only the last call is compared, because passing the level may send others of its own first.
    EXPECT_EQ(f.Host().TakeCalls().back().args, std::vector<plat::HostArg>{std::string("11,2,False")});
    f.Send("GameRoot", "MoneyCallback", "0.20,0.50");
    EXPECT_FALSE(view->GetNode().ActiveSelf());

    f.Wait(3.5);
    f.WaitUntil([&] { return f.View().isCanClick; });
    f.View().m_context->score = 1000000;
    f.View().ShowGameOverTips();
    f.Wait(3.1);
    ASSERT_TRUE(f.Press(view->KAI));
    auto last = f.Host().TakeCalls();
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back().method, "playRewardedVideo");
    EXPECT_EQ(last.back().args, std::vector<plat::HostArg>{2});
    // The video's answer goes to another object than the task reward's. A failure keeps the view
    // open, so the reward can still be asked for.
    f.Send("AndroidCallBack", "onVideoCoinsCallBack", "error");
    EXPECT_TRUE(view->GetNode().ActiveSelf());
    // With only the video left, Close asks for the video as KAI does.
    f.Wait(3.1);
    ASSERT_TRUE(f.Press(view->Close));
    auto closed = f.Host().TakeCalls();
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(closed.back().method, "playRewardedVideo");
    EXPECT_TRUE(view->GetNode().ActiveSelf());
}

// A special board is passed with the same high score, so the board's kind alone decides that no
// red packet appears. The view is never created, hence the null Instance.
TEST(GuoGuangHBView, SpecialBoardsBringNone) {
    RedPacketFixture f;
    f.StartUp();
    f.LoadBoard(kPlainBoard, true);
    f.View().isspecillevel = true;
    f.View().m_context->score = 1000000;
    f.View().ShowGameOverTips();
    EXPECT_EQ(GuoGuangHBView::Instance.Get(), nullptr);
}

TEST(StartGiveHBView, FirstEntryOffersTheGiftAndTheButtonStoresItWithItsMarks) {
    // Passing false leaves the GiveHB mark unset, which makes this a first entry.
    RedPacketFixture f(false);
    f.StartUp();
    auto* view = StartGiveHBView::Instance.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetNode().Name(), "StartGiveHBView");
    EXPECT_EQ(view->txt->text, "66.00元已经放入您的账户");
    EXPECT_EQ(view->YuE->text, "66.00元");
    ASSERT_TRUE(f.Press(view->Btn));
    // The view is removed with the frame, so Instance is read after one has run.
    f.Frames(1);
    EXPECT_EQ(StartGiveHBView::Instance.Get(), nullptr);
    EXPECT_FLOAT_EQ(T.playerYuE, 66);
    EXPECT_FLOAT_EQ(f.StoredYuE(), 66);
    EXPECT_EQ(f.Prefs().GetInt("GiveHB", 0), 1);
    // Besides the money, the press stores two marks: GiveHB, which keeps the gift from being
    // offered again, and this one.
    EXPECT_EQ(f.Prefs().GetText("FirstcomeFenHong", ""), "1");
    EXPECT_EQ(f.View().playerYuE->text.empty(), false);
}

// The fixture's default has already stored GiveHB, so starting the game must not create the view.
TEST(StartGiveHBView, NotOfferedOnceTaken) {
    RedPacketFixture f;
    f.StartUp();
    EXPECT_EQ(StartGiveHBView::Instance.Get(), nullptr);
}

// The bubble is checked at 9.9 and 10.1 seconds after the board drops in, on both sides of its due
// time.
TEST(QPHB, ABubbleComesTenSecondsAfterADropInAndOpensTheDoublingView) {
    RedPacketFixture f;
    f.Prefs().SetInt("StartGuild", 1);
    f.StartUp();
    f.LoadBoard(kPlainBoard);
    // The chance (30 %) and the star: the 5th of the 30 stars that carry none.
    f.Rng().ScriptInts({29, 4});
    f.Wait(9.9);
    auto bubbles = [&] { return Bubbles(f); };
    EXPECT_EQ(bubbles(), 0);
    f.Wait(0.2);
    ASSERT_EQ(bubbles(), 1);
    tk::Node* bubble = f.View().StarAt(4, 7)->GetNode().Find("PFHB");
    ASSERT_NE(bubble, nullptr);
    float before = T.playerYuE;
    // Clears earlier reports, so the list below holds only the payment made by the bubble.
    f.TakeBonuses();
    ASSERT_TRUE(f.Press(bubble));
    f.Frames(1);
    EXPECT_TRUE(Figure<bool>("isQPHB"));
    EXPECT_EQ(Figure<int>("doubleviewType"), 4);
    auto* view = GiveHBDoubleView::Instance.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(T.playerYuE, before + view->range);
    EXPECT_EQ(f.TakeBonuses(), std::vector<std::string>{"4 " + plat::text::General(view->range)});
    // The pressed bubble leaves its star, so it cannot be opened twice.
    EXPECT_EQ(bubbles(), 0);
    // Closing clears the bubble flag.
    f.Wait(3.1);
    // The close button appears three seconds after opening, so the wait above is needed for the
    // press to succeed.
    ASSERT_TRUE(f.Press(view->closeBtn));
    EXPECT_FALSE(Figure<bool>("isQPHB"));
}

TEST(QPHB, SeventyPercentOfDropInsBringNoneAndAReplacedBoardNone) {
    RedPacketFixture f;
    f.Prefs().SetInt("StartGuild", 1);
    f.StartUp();
    f.LoadBoard(kPlainBoard);
    // 30 is the first losing draw, one above the 29 that wins in the test before.
    f.Rng().ScriptInts({30});
    f.Wait(10.5);
    EXPECT_EQ(Bubbles(f), 0);
    f.LoadBoard(kPlainBoard);
    f.Wait(5);
    f.LoadBoard(kPlainBoard);  // the earlier drop-in's wait ends on another board
    // The second board's wait would end here, 10.5 seconds after it dropped in, but the third
    // board has replaced it and is only 5.5 seconds old.
    f.Wait(5.5);
    EXPECT_EQ(Bubbles(f), 0);
    f.Wait(4.4);
    // Scripted at 9.9 seconds of the third board, just before its bubble is due, so that nothing
    // earlier can use up the draws. The first 0 wins the chance and the second picks the first
    // star.
    f.Rng().ScriptInts({0, 0});
    f.Wait(0.2);
    EXPECT_EQ(Bubbles(f), 1);
}

// Only a level above the stored highest counts as a pass. Level 12 again leaves the counter at 5,
// and 13 raises both the counter and the highest level.
TEST(NewAddHbData, CountersAreStoredAndAPassCountsOncePerLevel) {
    RedPacketFixture f;
    f.Prefs().SetInt("HighestLevel", 12);
    // Written before StartUp because the counters are read from the store when the game starts.
    f.Prefs().SetInt("NewAddPanel_PassLevel", 5);
    f.StartUp();
    auto* data = NewAddHbData::Instance.Get();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->passlevel, 5);
    data->AddPassLevel(12, 1);
    EXPECT_EQ(data->passlevel, 5);
    EXPECT_EQ(f.Prefs().GetInt("HighestLevel", 0), 12);
    data->AddPassLevel(13, 1);
    EXPECT_EQ(data->passlevel, 6);
    EXPECT_EQ(f.Prefs().GetInt("NewAddPanel_PassLevel", 0), 6);
    EXPECT_EQ(f.Prefs().GetInt("HighestLevel", 0), 13);
    // The money and video counters start from nothing here and are stored by the call itself, with
    // no separate save.
    data->AddMoneyHb(0.5f);
    data->AddWatchVideo(2);
    EXPECT_FLOAT_EQ(f.Prefs().GetFloat("NewAddPanel_MoneyHb", 0), 0.5f);
    EXPECT_EQ(f.Prefs().GetInt("NewAddPanel_WatchVideo", 0), 2);
}

}  // namespace
}  // namespace gp::testing
