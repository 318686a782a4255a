#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace {

using tk::Sequence;
using tk::Wait;

// A component that records the frame on which each step of a sequence ran.
struct Recorder : tk::Component {
    std::vector<std::uint64_t> frames;
    std::vector<double> times;
    void Mark() {
        frames.push_back(GetScene().FrameCount());
        times.push_back(GetScene().Time());
    }
};

Sequence WaitThen(Recorder& r, std::vector<float> waits) {
    for (float w : waits) {
        co_await Wait(w);
        r.Mark();
    }
}

struct Fixture {
    tk::Scene scene;
    tk::Node& node = scene.Root().AddChild("owner");
    Recorder& rec = node.AddComponent<Recorder>();
    void Run(double dt, int frames) {
        for (int i = 0; i < frames; ++i) scene.Frame(dt);
    }
};

// First frame at which at least `seconds` have passed, counting frames of `dt` after a start
// at frame `startFrame`.
std::uint64_t ExpectedFrame(std::uint64_t startFrame, double seconds, double dt) {
    // float waits (0.3f) count as the decimal they stand for.
    return startFrame + static_cast<std::uint64_t>(std::ceil(seconds / dt - 1e-3));
}

struct WaitCase {
    double dt;
    std::vector<float> waits;
};

class WaitTiming : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTiming, ResumesOnTheFrameTheCumulativeWaitImplies) {
    Fixture f;
    const auto& c = GetParam();
    f.Run(c.dt, 1);  // the sequence starts during frame 1
    f.rec.StartSequence(WaitThen(f.rec, c.waits));
    f.Run(c.dt, 2000);
    ASSERT_EQ(f.rec.frames.size(), c.waits.size());
    double cumulative = 0;
    for (std::size_t i = 0; i < c.waits.size(); ++i) {
        // Leftover time carries: each wait ends at the sum of the waits so far, not at
        // "the frame that noticed the previous one + w".
        cumulative += c.waits[i];
        EXPECT_EQ(f.rec.frames[i], ExpectedFrame(1, cumulative, c.dt)) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, WaitTiming,
                         ::testing::Values(WaitCase{1.0 / 60, {0.06f, 0.06f, 0.06f}}, WaitCase{0.001, {0.06f, 0.06f}},
                                           WaitCase{1.0 / 60, {0.3f, 0.16f, 1.0f}}, WaitCase{0.001, {0.16f, 0.3f}},
                                           WaitCase{0.001, {0.005f, 0.005f, 0.005f, 0.005f}}));

TEST(Sequence, WaitsShorterThanAFrameAdvanceOneStepPerFrame) {
    Fixture f;
    f.Run(1.0 / 60, 1);
    f.rec.StartSequence(WaitThen(f.rec, {0.005f, 0.005f, 0.005f, 0.005f}));
    f.Run(1.0 / 60, 10);
    EXPECT_EQ(f.rec.frames, (std::vector<std::uint64_t>{2, 3, 4, 5}));
}

TEST(Sequence, WaitZeroAndNextFrameResumeOnTheFollowingFrame) {
    Fixture f;
    f.Run(1.0 / 60, 1);
    auto seq = [](Recorder& r) -> Sequence {
        co_await Wait(0);
        r.Mark();
        co_await tk::NextFrame();
        r.Mark();
    };
    f.rec.StartSequence(seq(f.rec));
    EXPECT_TRUE(f.rec.frames.empty());
    f.Run(1.0 / 60, 3);
    EXPECT_EQ(f.rec.frames, (std::vector<std::uint64_t>{2, 3}));
}

TEST(Sequence, RunsAtOnceUpToItsFirstWaitAndNestsSequences) {
    Fixture f;
    std::vector<int> steps;
    auto inner = [](std::vector<int>& s) -> Sequence {
        s.push_back(2);
        co_await Wait(0.1f);
        s.push_back(3);
    };
    auto outer = [&](std::vector<int>& s) -> Sequence {
        s.push_back(1);
        co_await inner(s);
        s.push_back(4);
    };
    f.rec.StartSequence(outer(steps));
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    f.Run(0.05, 2);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Sequence, StopsWhenItsOwnerIsHiddenOrDestroyed) {
    for (bool destroy : {false, true}) {
        Fixture f;
        f.rec.StartSequence(WaitThen(f.rec, {0.1f, 0.1f}));
        f.Run(0.1, 1);
        ASSERT_EQ(f.rec.frames.size(), 1u);
        if (destroy) {
            f.node.Destroy();
        } else {
            f.node.SetActive(false);
        }
        f.Run(0.1, 5);
        if (!destroy) {
            f.node.SetActive(true);  // coming back does not resume it
            f.Run(0.1, 5);
            EXPECT_EQ(f.rec.frames.size(), 1u);
        }
        EXPECT_EQ(f.scene.Sequences().Count(), 0u) << (destroy ? "destroyed" : "hidden");
    }
}

TEST(Sequence, StopAllSequencesAndStartOnInactiveOwner) {
    Fixture f;
    f.rec.StartSequence(WaitThen(f.rec, {0.1f}));
    f.rec.StartSequence(WaitThen(f.rec, {0.2f}));
    f.rec.StopAllSequences();
    f.Run(0.1, 5);
    EXPECT_TRUE(f.rec.frames.empty());
    f.node.SetActive(false);
    EXPECT_EQ(f.rec.StartSequence(WaitThen(f.rec, {0.1f})), 0u);
}

TEST(Sequence, AwaitsATweenAndCarriesItsEndTime) {
    Fixture f;
    f.Run(1.0 / 60, 1);
    auto seq = [](tk::Node& n, Recorder& r) -> Sequence {
        co_await n.GetScene().Tweens().Scale(n, 2.0f, 0.25f);
        r.Mark();
        co_await Wait(0.25f);  // due at 0.5 s after the start
        r.Mark();
    };
    f.rec.StartSequence(seq(f.node, f.rec));
    f.Run(1.0 / 60, 60);
    ASSERT_EQ(f.rec.frames.size(), 2u);
    EXPECT_EQ(f.rec.frames[0], ExpectedFrame(1, 0.25, 1.0 / 60));
    EXPECT_EQ(f.rec.frames[1], ExpectedFrame(1, 0.5, 1.0 / 60));
    EXPECT_FLOAT_EQ(f.node.localScale.x, 2.0f);
}

TEST(Sequence, NextDueTimeIsTheEarliestWaitAndAFrameThereResumesIt) {
    Fixture f;
    auto& sequences = f.scene.Sequences();
    EXPECT_TRUE(std::isinf(sequences.NextDueTime()));
    f.Run(0.5, 1);
    f.rec.StartSequence(WaitThen(f.rec, {0.3f, 1.0f}));
    f.rec.StartSequence(WaitThen(f.rec, {2.0f}));
    EXPECT_NEAR(sequences.NextDueTime(), 0.8, 1e-4);
    // A loop sleeping until the due time and running one frame there resumes the step then,
    // and the next wait counts from the due moment.
    f.scene.Frame(sequences.NextDueTime() - f.scene.Time());
    EXPECT_EQ(f.rec.frames.size(), 1u);
    EXPECT_NEAR(sequences.NextDueTime(), 1.8, 1e-4);
    f.scene.Frame(sequences.NextDueTime() - f.scene.Time());
    EXPECT_EQ(f.rec.frames.size(), 2u);
    EXPECT_NEAR(sequences.NextDueTime(), 2.5, 1e-4);

    // Frame and condition waits look every frame: due at once.
    auto polling = [](Recorder& r) -> Sequence {
        co_await tk::WaitUntil([&r] { return r.frames.size() > 5; });
    };
    f.rec.StartSequence(polling(f.rec));
    EXPECT_DOUBLE_EQ(sequences.NextDueTime(), f.scene.Time());
    f.rec.StopAllSequences();
    EXPECT_TRUE(std::isinf(sequences.NextDueTime()));
}

}  // namespace
