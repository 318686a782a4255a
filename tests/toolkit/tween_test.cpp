/*
 * Steps a scene in fixed frames and checks where tweens and chains leave the values they drive.
 * The fixture holds the scene, one node and the scene's tween manager; a test starts a tween
 * through the manager, runs a span of time and compares position, scale or alpha and the count of
 * completion calls. Linear easing is set where a value is read midway, so that half the time means
 * half the way.
 */
#include <gtest/gtest.h>

#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace {

struct Fixture {
    // Declared first because the two references below are initialised from it.
    tk::Scene scene;
    tk::Node& node = scene.Root().AddChild("target");
    tk::TweenManager& tweens = scene.Tweens();
    // Runs frames of dt until `seconds` have passed; returns the frame count.
    void Run(double seconds, double dt = 1.0 / 60) {
        // Adding 0.5 rounds to the nearest frame; a bare cast would lose one whenever the quotient
        // falls just below a whole number.
        int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) scene.Frame(dt);
    }
};

TEST(Tween, MovesScalesAndCompletesAtItsEnd) {
    Fixture f;
    int done = 0;
    f.tweens.MoveLocal(f.node, {100, 50, 0}, 0.5f).SetEase(tk::Ease::Linear).OnComplete([&] { ++done; });
    f.Run(0.25);
    EXPECT_NEAR(f.node.localPosition.x, 50, 0.5);
    EXPECT_EQ(done, 0);
    f.Run(0.25);
    EXPECT_FLOAT_EQ(f.node.localPosition.x, 100);
    EXPECT_EQ(done, 1);
    f.Run(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(f.tweens.ActiveCount(), 0u);
}

TEST(Tween, EndsSilentlyWhenItsNodeIsDestroyed) {
    Fixture f;
    int done = 0;
    auto t = f.tweens.Scale(f.node, 2.0f, 1.0f).OnComplete([&] { ++done; });
    f.Run(0.5);
    // Halfway through its second, so the tween is still running when it loses its node.
    f.node.Destroy();
    f.Run(1);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(t.IsActive());
}

struct LoopCase {
    int loops;
    tk::LoopType type;
    double endsAfter;  // seconds, or < 0 for never
    float finalX;
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, EndAtTheRightMomentWithTheRightValue) {
    Fixture f;
    const auto& c = GetParam();
    int done = 0;
    auto t = f.tweens.MoveLocal(f.node, {10, 0, 0}, 0.2f).SetEase(tk::Ease::Linear).SetLoops(c.loops, c.type).OnComplete(
        [&] { ++done; });
    // Endless cases stop here, so their finalX is never read.
    if (c.endsAfter < 0) {
        f.Run(10);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(done, 0);
        return;
    }
    // Stops one frame short: for 0.6 s that is 35 of 36 frames, so the last frame alone must end
    // the tween.
    f.Run(c.endsAfter - 1.0 / 60);
    EXPECT_TRUE(t.IsActive());
    f.Run(1.0 / 60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(f.node.localPosition.x, c.finalX);
}

// Each loop lasts 0.2 s, so three end at 0.6 s. Yoyo reverses every other loop: two bring x back
// to 0, three leave it at 10.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoops,
                         ::testing::Values(LoopCase{3, tk::LoopType::Restart, 0.6, 10}, LoopCase{2, tk::LoopType::Yoyo, 0.4, 0},
                                           LoopCase{3, tk::LoopType::Yoyo, 0.6, 10},
                                           LoopCase{-1, tk::LoopType::Yoyo, -1, 0},
                                           LoopCase{-1, tk::LoopType::Restart, -1, 0}));

TEST(Tween, YoyoPulseGoesOutAndBack) {
    Fixture f;
    f.tweens.Scale(f.node, 0.9f, 0.6f).SetEase(tk::Ease::Linear).SetLoops(-1, tk::LoopType::Yoyo);
    f.Run(0.6);
    EXPECT_NEAR(f.node.localScale.x, 0.9f, 1e-3);
    f.Run(0.6);
    EXPECT_NEAR(f.node.localScale.x, 1.0f, 1e-3);
}

TEST(Chain, RunsStepsInOrderSideBySideAndEndsOnTime) {
    Fixture f;
    std::vector<std::string> log;
    auto& other = f.scene.Root().AddChild("other");
    // Timeline: node grows until 0.2 s while other scales beside it until 0.1 s, then come the
    // callback, the shrink until 0.4 s and the interval until 0.5 s.
    f.tweens.MakeChain()
        .Append(f.tweens.Scale(f.node, 1.2f, 0.2f).SetEase(tk::Ease::Linear))
        .Join(f.tweens.Scale(other, 3.0f, 0.1f))
        .AppendCallback([&] { log.push_back("middle"); })
        .Append(f.tweens.Scale(f.node, 1.0f, 0.2f).SetEase(tk::Ease::Linear))
        .AppendInterval(0.1f)
        .OnComplete([&] { log.push_back("end"); });
    f.Run(0.1);
    EXPECT_FLOAT_EQ(other.localScale.x, 3.0f);
    EXPECT_NEAR(f.node.localScale.x, 1.1f, 1e-3);
    f.Run(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"middle"}));
    EXPECT_NEAR(f.node.localScale.x, 1.2f, 1e-3);
    f.Run(0.2);
    EXPECT_NEAR(f.node.localScale.x, 1.0f, 1e-3);
    EXPECT_EQ(log.size(), 1u);  // the trailing interval is still running
    f.Run(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "end"}));
}

TEST(Chain, CarriesLeftoverTimeAcrossSteps) {
    // At 1 ms frames and at 1/60 s frames, the second step starts exactly where the first
    // ended: at t = 0.35 s the second step is 0.15 s into its 0.3 s.
    for (double dt : {0.001, 1.0 / 60}) {
        Fixture f;
        f.tweens.MakeChain()
            .Append(f.tweens.MoveLocal(f.node, {100, 0, 0}, 0.2f).SetEase(tk::Ease::Linear))
            .Append(f.tweens.MoveLocal(f.node, {100, 300, 0}, 0.3f).SetEase(tk::Ease::Linear));
        int frames = static_cast<int>(std::round(0.35 / dt));
        for (int i = 0; i < frames; ++i) f.scene.Frame(dt);
        // 0.15 / 0.3 of 300 is 150. The tolerance is one frame of motion plus 1: 2 at 1 ms, about
        // 17.7 at 1/60 s.
        EXPECT_NEAR(f.node.localPosition.y, 150, 300 * dt / 0.3 + 1) << dt;
    }
}

TEST(Tween, ValueAndFadeReachTheirTargets) {
    Fixture f;
    auto& group = f.node.AddComponent<tk::CanvasGroup>();
    auto& text = f.node.AddComponent<tk::Text>();
    float seen = -1;
    f.tweens.Value(0, 10, 0.5f, [&](float v) { seen = v; });
    f.tweens.Fade(group, 0.0f, 0.5f);
    f.tweens.Fade(text, 0.25f, 0.5f);
    f.Run(0.5);
    EXPECT_FLOAT_EQ(seen, 10);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_FLOAT_EQ(text.color.a, 0.25f);
}

TEST(Tween, KillStopsWithOrWithoutCompleting) {
    Fixture f;
    int done = 0;
    auto a = f.tweens.MoveLocal(f.node, {10, 0, 0}, 1).OnComplete([&] { ++done; });
    a.Kill();
    EXPECT_EQ(done, 0);
    auto b = f.tweens.MoveLocal(f.node, {20, 0, 0}, 1).OnComplete([&] { ++done; });
    // Unlike the bare Kill, this jumps to the target and runs the handler with no frame in
    // between; the first tween never added to the count.
    b.Kill(true);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(f.node.localPosition.x, 20);
}

TEST(Tween, IndependentTweensIgnoreTheTimeScale) {
    Fixture f;
    // Scaled time stands still here, so the move can arrive only on unscaled time.
    f.scene.timeScale = 0;
    f.tweens.MoveLocal(f.node, {10, 0, 0}, 0.3f).SetUpdateIndependent();
    f.Run(0.3);
    EXPECT_FLOAT_EQ(f.node.localPosition.x, 10);
}

}  // namespace
