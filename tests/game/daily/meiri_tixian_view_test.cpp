// The daily withdrawal view in a running game: events stored before the view exists, the
// day's login at start, a claim through the task list's video paying through the doubling
// view, the guard and its tip, and answers that were not asked for.
#include <gtest/gtest.h>

#include "MeiRiFixture.h"
#include "app/TaskFeed.h"
#include "daily/MeiRiRenWu.h"
#include "daily/MeiRiTiXianView.h"
#include "platform/core/PrefStore.h"
#include "redpacket/GiveHBDoubleView.h"

namespace gp::testing {
namespace {

// Drives the view through its buttons and the simulated host. An event goes in by zero-based
// number and lands on the row one higher, so AddMeiRiRenWu(5) moves row "6". Pressing a row's
// claim button puts the row number in hbType and asks the host for a video under the name
// "ItemManger"; the claim itself waits for the answer "suss", which then brings up the doubling
// view. StartUp has to come before Open, and the row helpers need a view that has been opened.
struct TiXianFixture : MeiRiFixture {
    // The checks are EXPECT because gtest's ASSERT macros return without a value and cannot stand
    // in a function that returns a reference.
    MeiRiTiXianView& Open() {
        EXPECT_TRUE(Press("OpenMeiRiTiXianView"));
        Frames(2);
        auto* view = MeiRiTiXianView::Instance.Get();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    ItemController& Task(const char* number) {
        return *Find(std::string("MeiRiTiXianView/main/ItemManger/") + number)->GetComponent<ItemController>();
    }
    std::string Claim(const char* number) { return std::string("MeiRiTiXianView/main/ItemManger/") + number + "/NextTarget"; }
};

// Rows "1" and "6" are claimable from the store alone, by the login at start and one event, and
// the view picks both up when it first opens. Row "2" had no event and offers no claim.
TEST(MeiRiTiXianView, GameEventsAreStoredBeforeTheViewIsEverOpened) {
    TiXianFixture f;
    f.StartUp();
    EXPECT_EQ(MeiRiTiXianView::Instance.Get(), nullptr);
    EXPECT_EQ(f.Prefs().GetInt("1HBType", -1), kClaimable) << "the day's login counts at start";
    AddMeiRiRenWu(5);
    EXPECT_EQ(MeiRiRenWu::Load(f.Prefs(), 5).record.currentTask, 1);
    EXPECT_EQ(f.Prefs().GetInt("6HBType", -1), kClaimable);

    auto& view = f.Open();
    EXPECT_EQ(view.meiRiTiXianHBNum->text, "今日已领取红包：0个");
    EXPECT_TRUE(f.Shown(f.Claim("6")));
    EXPECT_TRUE(f.Shown(f.Claim("1")));
    EXPECT_FALSE(f.Shown(f.Claim("2")));
    EXPECT_TRUE(f.Shown("MeiRiTiXianView/main/ItemManger/5/obj2")) << "task 5 shows finished";
    EXPECT_EQ(f.Task("1").taskText->text, "每日登陆");
    EXPECT_EQ(f.Task("6").taskText->text, "使用道具<color=#07C060>1</color>/1次");

    // An event while the view is open shows at once.
    AddMeiRiRenWu(3);
    EXPECT_TRUE(f.Shown(f.Claim("4")));
}

TEST(MeiRiTiXianView, AWatchedClaimVideoMovesTheTaskOnCountsThePacketAndPaysThroughTheDoublingView) {
    TiXianFixture f;
    f.StartUp();
    AddMeiRiRenWu(2);
    f.Open();
    // Drops the host calls made during start, so the list below holds just the request of this
    // press.
    f.Host().TakeCalls();
    ASSERT_TRUE(f.Press(f.Claim("3")));
    EXPECT_EQ(f.VideoRequests(), std::vector<std::string>{"ItemManger"});
    EXPECT_EQ(Figure<int>("hbType"), 3);
    EXPECT_EQ(MeiRiRenWu::HBNum(f.Prefs()), 0) << "nothing is claimed before the video";

    f.Answer("ItemManger", "suss");
    EXPECT_EQ(MeiRiRenWu::HBNum(f.Prefs()), 1);
    EXPECT_EQ(MeiRiTiXianView::Instance->meiRiTiXianHBNum->text, "今日已领取红包：1个");
    // One event met target 1, so the claim moves the row to level index 1 with target 3. The
    // watched video then adds one more to the count.
    EXPECT_EQ(f.Prefs().GetInt("3index", -1), 1);
    // The claim's own video counts for the videos task: 2 of 3 at its second level.
    EXPECT_EQ(f.Task("3").taskText->text, "观看视频<color=#07C060>2</color>/3次");
    EXPECT_FALSE(f.Shown(f.Claim("3")));
    EXPECT_EQ(Figure<int>("doubleviewType"), 2);
    EXPECT_TRUE(Figure<bool>("isGiveHB"));
    EXPECT_NE(GiveHBDoubleView::Instance.Get(), nullptr);
    // The remembered row is cleared once answered, and the repeated answer below leaves both the
    // count and the level at 1.
    EXPECT_EQ(Figure<int>("hbType"), 0);

    // Another "suss" with nothing asked for claims nothing.
    f.Answer("ItemManger", "suss");
    EXPECT_EQ(MeiRiRenWu::HBNum(f.Prefs()), 1);
    EXPECT_EQ(f.Prefs().GetInt("3index", -1), 1);
}

TEST(MeiRiTiXianView, ASecondPressWithinThreeSecondsOnlyTipsAndKeepsTheFirstTask) {
    TiXianFixture f;
    f.StartUp();
    AddMeiRiRenWu(5);
    f.Open();
    f.Host().TakeCalls();
    ASSERT_TRUE(f.Press(f.Claim("1")));
    f.Wait(1);
    ASSERT_TRUE(f.Press(f.Claim("6")));
    EXPECT_EQ(f.TakeToast(), "广告还未加载好");
    // The second press, one second after the first, sends no request and leaves hbType at 1, so
    // the answer finishes row "1" and row "6" stays claimable.
    EXPECT_EQ(f.VideoRequests(), std::vector<std::string>{"ItemManger"});
    EXPECT_EQ(Figure<int>("hbType"), 1);
    f.Answer("ItemManger", "suss");
    EXPECT_EQ(f.Prefs().GetInt("1HBType", -1), kFinished);
    EXPECT_EQ(f.Prefs().GetInt("6HBType", -1), kClaimable);

    f.Wait(3);
    ASSERT_TRUE(f.Press(f.Claim("6")));
    // Reading the requests also empties the list, so this single entry is the new one.
    EXPECT_EQ(f.VideoRequests(), std::vector<std::string>{"ItemManger"});
}

TEST(MeiRiTiXianView, AFailedVideoOnlyTipsAndLeavesTheBoardAndTheTask) {
    TiXianFixture f;
    f.StartUp();
    f.Open();
    const auto board = f.Board();
    // The generation is compared as well as the cells, since a board rebuilt with equal cells
    // would pass the second check alone.
    const auto generation = f.View().BoardGeneration();
    for (auto [status, toast] : {std::pair{"false", "奖励领取失败"}, std::pair{"no ad", "广告拉取失败"}, std::pair{"garbage", ""}}) {
        // Just over the three-second guard; a shorter wait would bring the guard's tip in place of
        // the answer's. Row "1" can be pressed each round because a failed video leaves it
        // claimable.
        f.Wait(3.1);
        ASSERT_TRUE(f.Press(f.Claim("1")));
        f.Answer("ItemManger", status);
        EXPECT_EQ(f.TakeToast(), toast) << status;
    }
    EXPECT_EQ(f.View().BoardGeneration(), generation);
    EXPECT_EQ(f.Board(), board);
    EXPECT_EQ(f.Prefs().GetInt("1HBType", -1), kClaimable);
    EXPECT_EQ(MeiRiRenWu::HBNum(f.Prefs()), 0);
}

TEST(MeiRiTiXianView, TheViewShowsTheBalanceWithFourDecimalsAndClosesByItsButton) {
    TiXianFixture f;
    f.Prefs().SetFloat("playerYuE", 12.5f);
    f.StartUp();
    auto& view = f.Open();
    EXPECT_EQ(view.playerYuE->text, "12.5000元");
    ASSERT_TRUE(f.Press("MeiRiTiXianView/main/CloseView"));
    f.Wait(0.5);
    EXPECT_FALSE(view.GetNode().ActiveSelf());
    f.Open();
    // Closing switches the node off but keeps the view, so the reference taken at the first
    // opening still serves after the second.
    EXPECT_TRUE(view.GetNode().ActiveSelf());
}

}  // namespace
}  // namespace gp::testing
