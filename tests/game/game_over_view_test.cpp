// The game-over panel: the three-second guard of the continue button, the floating tip, and
// what each video answer of the host does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/core/PrefStore.h"
#include "platform/core/RecordingHostBridge.h"
#include "props/GameOverView.h"

namespace gp {
namespace {

using testing::GameFixture;

// Opens the game-over panel in a running game and checks its two buttons, its floating tip, its
// turning light and its reaction to each video answer. A press on the continue button goes through
// the panel's gate, which either lets a video request out to the host or leaves only the tip. The
// host's answer comes back as a posted message and takes effect within a frame. Open must run
// first in each test, since it starts the game and the other helpers need the panel it makes.
struct GameOverFixture : GameFixture {
    GameOverView& Open() {
        StartUp();
        Host().SetResult("isCarpPlayable", "suss");  // the host has a video ready
        tk::Node* node = View().LoadGameView(5);
        EXPECT_EQ(node->Name(), "GameOverView");
        Frames(1);
        // Clears the calls made while starting and opening, so that later counts begin at zero.
        Host().TakeCalls();
        return *GameOverView::Instance.Get();
    }
    // Taking the calls also empties the record, so each count covers only the time since the last
    // one. A request under another panel's name fails the test.
    int VideoRequests() {
        int n = 0;
        for (const auto& call : Host().TakeCalls()) {
            if (call.method == "showVideo") {
                EXPECT_EQ(call.args, std::vector<plat::HostArg>{std::string("GameOverView")});
                ++n;
            }
        }
        return n;
    }
    int FloatingTips(GameOverView& panel) {
        int n = 0;
        // A destroyed tip can still be in the list of children, so it is left out of the count.
        for (auto& child : panel.GetNode().Children()) n += !child->Destroyed() && child->Name() == "Adtip";
        return n;
    }
    // The answer to a video the panel asked for.
    void Answer(const std::string& status) {
        // Marks a request as made without pressing the button, which lets a test send several
        // answers in a row without waiting out the guard.
        GameOverView::Instance.Get()->gate.Asked();
        Host().PostMessage({"GameOverView", "VideoCallback", status});
        Frames(1);
    }
};

TEST(GameOverView, ContinueWithinThreeSecondsOnlyFloatsTheTip) {
    GameOverFixture f;
    auto& panel = f.Open();

    panel.JXYXBtn->Press();
    EXPECT_EQ(f.VideoRequests(), 1);
    EXPECT_EQ(f.FloatingTips(panel), 0);

    f.Wait(1.0);
    panel.JXYXBtn->Press();
    EXPECT_EQ(f.VideoRequests(), 0);
    ASSERT_EQ(f.FloatingTips(panel), 1);

    // A refused press does not restart the count: three seconds after the first press the
    // button asks again.
    f.Wait(1.9);
    // 2.9 seconds after the first press, so still refused.
    panel.JXYXBtn->Press();
    EXPECT_EQ(f.VideoRequests(), 0);
    f.Wait(0.2);
    // 3.1 seconds after the first press but only 0.2 after the last refused one. A guard that
    // counted from refused presses would still block here.
    panel.JXYXBtn->Press();
    EXPECT_EQ(f.VideoRequests(), 1);
}

TEST(GameOverView, FloatingTipFadesAndRisesThenGoes) {
    GameOverFixture f;
    auto& panel = f.Open();
    panel.JXYXBtn->Press();
    // The second press falls inside the guard and so makes the tip.
    panel.JXYXBtn->Press();
    tk::Node* tip = panel.GetNode().Find("Adtip");
    ASSERT_NE(tip, nullptr);
    // The handle can be asked whether the node still lives after it is destroyed, when the raw
    // pointer must no longer be used.
    auto handle = tip->GetHandle();
    float startY = tip->WorldPosition().y;
    auto* group = tip->GetComponent<tk::CanvasGroup>();
    ASSERT_NE(group, nullptr);

    // The checks fall at 0.9, 2.1, 3.9 and 4.1 seconds: still in place, faded out and 2 units
    // higher, still alive though invisible, and gone.
    f.Wait(0.9);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_NEAR(tip->WorldPosition().y, startY, 1e-4);
    f.Wait(1.2);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_NEAR(tip->WorldPosition().y, startY + 2, 1e-3);
    f.Wait(1.8);
    EXPECT_TRUE(handle.Alive());
    f.Wait(0.2);
    EXPECT_FALSE(handle.Alive());
}

TEST(GameOverView, WatchedVideoReplaysTheLevelWithTheScoreKept) {
    GameOverFixture f;
    auto& panel = f.Open();
    f.Prefs().SetInt("Level", 3);
    f.Prefs().SetInt("Reportlevel", 7);
    T.score = 2600;
    // Starts from a count other than zero, so the reset by the answer can be seen.
    panel.gate.addnoAD = 2;

    f.Answer("suss");
    EXPECT_FALSE(panel.GetNode().ActiveSelf());
    EXPECT_EQ(panel.gate.addnoAD, 0);
    EXPECT_EQ(f.View().m_context->level, 3);
    EXPECT_EQ(f.View().m_context->score, 2600);
    EXPECT_EQ(T.reportlevel, 7);
}

TEST(GameOverView, FailedVideoKeepsTheLevelAndScore) {
    GameOverFixture f;
    auto& panel = f.Open();
    // The level and score are set in the context, in T and in the preferences, so a change to one
    // copy alone is caught.
    f.View().m_context->level = 4;
    f.View().m_context->score = 2500;
    T.score = 2500;
    f.Prefs().SetInt("Score", 2500);
    f.Prefs().SetInt("Level", 4);
    panel.gate.addnoAD = 2;

    f.Answer("false");
    EXPECT_EQ(f.TakeToast(), "奖励领取失败");
    EXPECT_TRUE(panel.GetNode().ActiveSelf());
    EXPECT_EQ(panel.gate.addnoAD, 0);
    EXPECT_EQ(f.View().m_context->level, 4);
    EXPECT_EQ(f.View().m_context->score, 2500);
    EXPECT_EQ(T.score, 2500);
    EXPECT_EQ(f.Prefs().GetInt("Score", 0), 2500);
    EXPECT_EQ(f.Prefs().GetInt("Level", 0), 4);
}

TEST(GameOverView, OnlyTheFirstThreeMissingVideosInARowAreTold) {
    GameOverFixture f;
    auto& panel = f.Open();
    // Removes a toast left over from the opening, which would otherwise be read as the first
    // answer's.
    f.TakeToast();
    std::vector<std::string> toasts;
    for (int i = 0; i < 4; ++i) {
        f.Answer("no ad");
        toasts.push_back(f.TakeToast());
    }
    EXPECT_EQ(toasts, (std::vector<std::string>{"广告拉取失败", "广告拉取失败", "广告拉取失败", ""}));
    // The fourth miss shows nothing but is still counted.
    EXPECT_EQ(panel.gate.addnoAD, 4);

    // Any other answer starts the count again.
    f.Answer("false");
    f.TakeToast();
    f.Answer("no ad");
    EXPECT_EQ(f.TakeToast(), "广告拉取失败");

    f.Answer("error");
    EXPECT_EQ(f.TakeToast(), "");
    EXPECT_TRUE(panel.GetNode().ActiveSelf());
}

TEST(GameOverView, RestartClosesThePanelAndStartsAgainAtLevelOne) {
    GameOverFixture f;
    auto& panel = f.Open();
    f.View().m_context->level = 5;
    T.score = 4000;
    panel.CXKSBtn->Press();
    EXPECT_FALSE(panel.GetNode().ActiveSelf());
    EXPECT_EQ(f.View().m_context->level, 1);
    EXPECT_EQ(T.score, 0);
    // With -1 as the default, 0 proves that the restart stored the score.
    EXPECT_EQ(f.Prefs().GetInt("Score", -1), 0);
}

TEST(GameOverView, LightTurnsOnlyWhileThePanelIsOpen) {
    GameOverFixture f;
    auto& panel = f.Open();
    f.Wait(2.5);
    // 90 degrees in 2.5 seconds is 36 a second; the tolerance of 2 leaves room for whole frames.
    EXPECT_NEAR(panel.lightBg->rotationZ, 90, 2);
    panel.ClosePanel();
    float stopped = panel.lightBg->rotationZ;
    f.Wait(1);
    EXPECT_FLOAT_EQ(panel.lightBg->rotationZ, stopped);
    panel.OpenPanel();
    f.Wait(1);
    // The light must go on from where it stopped: a turn begun again at zero would reach only
    // about 36 degrees in this second, less than the 90 already made.
    EXPECT_GT(panel.lightBg->rotationZ, stopped);
}

}  // namespace
}  // namespace gp
