// The count-up of number texts, the effect pool and the camera fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/BgTween.h"
#include "app/CameraScale.h"
#include "app/GUIHelper.h"
#include "app/NumberUpdateEffect.h"
#include "app/ObjectPool.h"
#include "app/PanelParts.h"
#include "app/ScreenInfo.h"
#include "app/UiBuild.h"
#include "toolkit/DrawList.h"
#include "toolkit/Components.h"

namespace gp {
namespace {

using testing::GameFixture;

// One run of the count-up. The length of shown also sets how many frames are played, and dt is the
// length of each frame in seconds.
struct CountCase {
    const char* name;
    int start;
    int final;
    float duration;
    double dt;
    std::vector<int> shown;  // the text after each frame
};

// Lists the values from the first to the last inclusive, in either direction: Steps(9, 0, -1)
// gives 9 down to 0. The step must not be 0, and its sign must point towards the end value, or the
// list comes out empty.
std::vector<int> Steps(int from, int to, int step) {
    std::vector<int> out;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step) out.push_back(v);
    return out;
}

// The leading :: is needed because inside gp the name testing means gp::testing, where GameFixture
// lives.
class CountUp : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountUp, StepsOncePerFrameAndLandsOnTheTarget) {
    const auto& c = GetParam();
    GameFixture f;
    f.StartUp();
    auto& text = f.game->Scene().Root().AddChild("number").AddComponent<tk::Text>();
    // The count starts from the number already in the text, as ShowEffect is given only the
    // target, so this must come first.
    text.text = std::to_string(c.start);

    NumberUpdateEffect::ShowEffect(text, c.final, c.duration);
    std::vector<int> shown;
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        f.game->Frame(c.dt);
        shown.push_back(std::stoi(text.text));
    }
    EXPECT_EQ(shown, c.shown);
    // Further frames must not carry the text past the target, and the effect has to have switched
    // itself off.
    f.Frames(3);
    EXPECT_EQ(text.text, std::to_string(c.final));
    EXPECT_FALSE(text.GetNode().GetComponent<NumberUpdateEffect>()->isStart);
}

// Adds one more frame on the final value, so a count that overshoots right after landing is
// caught. The list must not be empty.
std::vector<int> WithRepeatedEnd(std::vector<int> v) {
    v.push_back(v.back());
    return v;
}

// For LargeUp the step is 1500 / 15 = 100. In DurationRunsOut four frames of 0.25 s use up the
// full second, so the fourth shows 1500 instead of 400.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountUp,
    ::testing::Values(
        // A distance under 15 moves one unit per frame.
        CountCase{"SmallUp", 120, 125, 1.0f, 1.0 / 60, WithRepeatedEnd(Steps(121, 125, 1))},
        CountCase{"SmallDown", 10, 0, 1.0f, 1.0 / 60, WithRepeatedEnd(Steps(9, 0, -1))},
        // A fifteenth of the distance per frame, then exactly the target.
        CountCase{"LargeUp", 0, 1500, 10.0f, 1.0 / 60, WithRepeatedEnd(Steps(100, 1500, 100))},
        // The duration runs out first: the target is shown at once.
        CountCase{"DurationRunsOut", 0, 1500, 1.0f, 0.25, {100, 200, 300, 1500}},
        // 50 / 15 truncates to 3; the step that would pass 50 stops on it.
        CountCase{"StepThatWouldPass", 0, 50, 10.0f, 1.0 / 60, [] {
                      // Sixteen values from 3 to 48. The next step would give 51, so 50 is shown
                      // instead, and the second 50 is the repeated end.
                      auto v = Steps(3, 48, 3);
                      v.push_back(50);
                      v.push_back(50);
                      return v;
                  }()}),
    [](const auto& param) { return std::string(param.param.name); });

// The tip is 600 by 120 and centred on the button, so it covers the very point that is picked.
// Picking must still find the button, even with five tips lying over it.
TEST(FloatTip, NeverTakesThePressMeantForTheButtonUnderIt) {
    GameFixture f;
    f.StartUp();
    tk::Node& canvas = *f.View().GetNode().Parent();
    // A panel of its own, above whatever else the game screen shows.
    tk::Node& panel = ui::Empty(canvas, "panel", {0, 0});
    // Its own layer keeps other parts of the game screen from being picked at that point, which
    // would fail the test for the wrong reason.
    OwnLayer(panel, 50);
    tk::Button& button = ui::Button(panel, "under", "ui/close", {0, 0}, {200, 200});
    // The return type is spelled out because a lambda would otherwise return the node by value
    // instead of a reference to the one in the scene.
    tk::Template tip = [](tk::Node& parent) -> tk::Node& {
        tk::Image& image = ui::Image(parent, "tip", "ui/toast", {0, 0}, {600, 120});
        image.raycastTarget = true;  // as a tip built from a panel's own parts may be
        return image.GetNode();
    };
    for (int i = 0; i < 5; ++i) FloatTip(tip, panel);  // a player pressing again and again
    f.Frames(1);
    const tk::Vec3 at = button.GetNode().WorldPosition();
    EXPECT_EQ(tk::Pick(f.game->Scene(), {at.x, at.y}).button, &button);
}

// The close button's reveal, shown at once or faded in: the digits 3, 2, 1 on whole seconds
// while the button is hidden, then the button.
TEST(RevealClose, CountsDownOnWholeSecondsThenShowsOrFadesInTheCloseButton) {
    for (bool fadeIn : {false, true}) {
        SCOPED_TRACE(fadeIn ? "fading in" : "shown at once");
        GameFixture f;
        f.StartUp();
        tk::Node& panel = f.game->Scene().Root().AddChild("panel");
        tk::Node& close = ui::Button(panel, "closeBtn", "ui/close", {0, 0}, {84, 84}).GetNode();
        tk::Image& badge = ui::Image(panel, "DJS", "ui/badge", {0, 0}, {70, 70});
        tk::Text& digit = ui::Label(badge.GetNode(), "Text", "", {0, 0}, 52, tk::Color::White(), {70, 70});
        // A sequence is started on a component, so the panel gets an empty one just to run it.
        struct Owner : tk::Component {};
        auto& owner = panel.AddComponent<Owner>();
        // The sprites are listed from digit 1 upwards while the count runs downwards: digit 3 goes
        // with "d3", the last entry.
        owner.StartSequence(RevealClose({.djs = &badge, .digit = &digit, .sprites = {"d1", "d2", "d3"}, .close = &close, .fadeIn = fadeIn}));
        f.Frames(1);
        for (const char* shown : {"3", "2", "1"}) {
            EXPECT_EQ(digit.text, shown);
            EXPECT_EQ(badge.sprite, std::string("d") + shown);
            EXPECT_FALSE(close.ActiveSelf());
            f.Wait(1);
        }
        // The three waits end right on the third second; one more frame carries the sequence past
        // it.
        f.Frames(1);
        EXPECT_FALSE(badge.GetNode().ActiveSelf());
        EXPECT_TRUE(close.ActiveSelf());
        auto* group = close.GetComponent<tk::CanvasGroup>();
        EXPECT_EQ(group != nullptr, fadeIn) << "only a fading button gets a group to fade";
        if (group) {
            // Just after it appears the button must still be mostly transparent, and 1.1 s later
            // fully opaque. This tells a real fade from a group that is merely added.
            EXPECT_LT(group->alpha, 0.5f);
            f.Wait(1.1);
            EXPECT_FLOAT_EQ(group->alpha, 1);
        }
    }
}

// The text begins with digits on purpose: a parser that stops at the first other character would
// read 12 and start counting. The whole text has to be a number.
TEST(CountUp, TextThatIsNoNumberIsLeftAlone) {
    GameFixture f;
    f.StartUp();
    auto& text = f.game->Scene().Root().AddChild("number").AddComponent<tk::Text>();
    text.text = "12分";
    NumberUpdateEffect::ShowEffect(text, 500, 1);
    f.Frames(5);
    EXPECT_EQ(text.text, "12分");
}

// The node is named "burst" while the pool is asked for "TestBurst", so the tests can see that the
// pool renames its copies. The particle system supplies the duration that PlayEffect's test reads.
tk::Node& BuildBurst(tk::Node& parent) {
    tk::Node& node = parent.AddChild("burst");
    node.AddComponent<tk::ParticleSystem>();
    return node;
}

// With a limit of one queued copy, the test follows two copies: the first is preloaded, lent out
// and queued again, and the second finds the queue full on its return and is destroyed.
TEST(ObjectPool, ReusesQueuedCopiesAndDestroysWhatAFullQueueCannotTake) {
    GameFixture f;
    f.StartUp();
    ObjectPool& pool = *ObjectPool::me.Get();
    tk::Node& place = f.game->Scene().Root().AddChild("place");
    place.localPosition = {5, 5, 0};

    // The limit is held between 0 and 10: 25 becomes 10 and -3 becomes 0.
    pool.SetMaxCount(25);
    EXPECT_EQ(pool.GetMaxCount(), 10);
    pool.SetMaxCount(-3);
    EXPECT_EQ(pool.GetMaxCount(), 0);
    pool.SetMaxCount(1);

    pool.Preload(BuildBurst, "TestBurst", 1);
    ASSERT_EQ(pool.pool["TestBurst"].size(), 1u);
    tk::Node* preloaded = pool.pool["TestBurst"].front().Get();
    EXPECT_FALSE(preloaded->ActiveSelf());
    EXPECT_EQ(preloaded->Name(), "TestBurst");

    tk::Node* first = pool.GetObject(BuildBurst, "TestBurst", place, {1, 2, 0}, 30, {10, 0, 0});
    EXPECT_EQ(first, preloaded);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Parent(), &place);
    // The place stands at (5, 5), so world x 1 is local -4, and the offset of 10 makes it 6. The
    // offset applies to a reused copy only; the new copy below stays at world x 1.
    EXPECT_NEAR(first->localPosition.x, 1 - 5 + 10, 1e-4);  // world position, then the offset
    EXPECT_NEAR(first->localPosition.y, 2 - 5, 1e-4);

    // The queue is empty now: a new copy, turned and without the offset.
    tk::Node* second = pool.GetObject(BuildBurst, "TestBurst", place, {1, 2, 0}, 30, {10, 0, 0});
    ASSERT_NE(second, first);
    EXPECT_EQ(second->Name(), "TestBurst");
    EXPECT_FLOAT_EQ(second->rotationZ, 30);
    EXPECT_NEAR(second->WorldPosition().x, 1, 1e-4);

    pool.PutObject(*first, 0);
    f.Frames(1);
    ASSERT_EQ(pool.pool["TestBurst"].size(), 1u);
    EXPECT_FALSE(first->ActiveSelf());

    // Taken before the return, since the node is about to be destroyed and the plain pointer could
    // not be asked afterwards.
    auto secondHandle = second->GetHandle();
    pool.PutObject(*second, 0.5f);
    // The delay is 0.5 s: after 0.45 s the copy still lives, after 0.55 s it is gone, and the
    // queue still holds just the first one.
    f.Wait(0.45);
    EXPECT_TRUE(secondHandle.Alive());
    f.Wait(0.1);
    EXPECT_FALSE(secondHandle.Alive());
    EXPECT_EQ(pool.pool["TestBurst"].size(), 1u);
}

// The position is in world space and the offset is added to it: 3 + 0.5 = 3.5, although the parent
// stands at (1, 1).
TEST(PlayEffect, SpawnedEffectGoesWhenItsParticlesHavePlayed) {
    GameFixture f;
    f.StartUp();
    tk::Node& place = f.game->Scene().Root().AddChild("place");
    place.localPosition = {1, 1, 0};
    tk::Node& effect = GUIHelper::PlayEffect(BuildBurst, place, {3, 4, 0}, {0.5f, 0, 0});
    EXPECT_EQ(effect.Parent(), &place);
    EXPECT_NEAR(effect.WorldPosition().x, 3.5f, 1e-4);
    EXPECT_NEAR(effect.WorldPosition().y, 4, 1e-4);
    auto handle = effect.GetHandle();
    // Read while the effect is alive. The waits then check 0.05 s before and after this duration.
    float lifetime = effect.GetComponent<tk::ParticleSystem>()->duration;
    f.Wait(lifetime - 0.05);
    EXPECT_TRUE(handle.Alive());
    f.Wait(0.1);
    EXPECT_FALSE(handle.Alive());
}

// With speed 4 a full turn takes four seconds, and the time spent hidden counts towards it. After
// 2 s the angle is -180; after 4.5 s the second turn is half a second old, which is an eighth of a
// turn, or -45.
TEST(BgTween, WaitsHiddenForASecondThenTurnsBackwardsAtConstantSpeed) {
    GameFixture f;
    f.StartUp();
    tk::Node& light = f.game->Scene().Root().AddChild("light");
    light.AddComponent<BgTween>().speed = 4;
    f.Frames(1);
    EXPECT_FALSE(light.ActiveSelf());
    f.Wait(1.05);
    EXPECT_TRUE(light.ActiveSelf());
    f.Wait(0.95);  // two seconds since the first frame: half a turn
    EXPECT_NEAR(light.rotationZ, -180, 1);
    f.Wait(2.5);  // the next turn starts over from the start angle
    EXPECT_NEAR(light.rotationZ, -45, 1);
}

struct ScreenCase {
    int width;
    int height;
    int designHeight;
};

class CameraFit : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraFit, GrowsTheDesignHeightOnlyForTallerScreens) {
    const auto& c = GetParam();
    EXPECT_EQ(CameraScale::DesignHeightFor(c.width, c.height), c.designHeight);
}

// The expected height is the screen's height scaled to a width of 1080, but at least 1920. 1440 by
// 3200 gives 2400, 720 by 1601 gives 2401.5 and rounds to 2402, and 1536 by 2048 gives 1440 and so
// stays at 1920. A screen of 0 by 0 must also give 1920.
INSTANTIATE_TEST_SUITE_P(Screens, CameraFit,
                         ::testing::Values(ScreenCase{1080, 1920, 1920}, ScreenCase{1080, 2340, 2340},
                                           ScreenCase{720, 1280, 1920}, ScreenCase{1440, 3200, 2400},
                                           ScreenCase{1536, 2048, 1920}, ScreenCase{720, 1601, 2402},
                                           ScreenCase{0, 0, 1920}));

TEST(CameraFit, TallScreenWidensTheFieldOfViewOnTheFirstFrame) {
    GameFixture f;
    f.StartUp();
    // Screen is shared by the whole test program, so its value is put back right after the frame
    // that needs the tall one; later tests would otherwise run with 1080 by 2340.
    ScreenInfo saved = Screen;
    Screen = {1080, 2340};
    auto& camera = f.game->Scene().Root().AddChild("camera").AddComponent<CameraScale>();
    // Read before the first frame, because that frame multiplies it by the factor of 2340 / 1080.
    float fov = camera.fieldOfView;
    f.Frames(1);
    Screen = saved;
    EXPECT_EQ(camera.designHeight, 2340);
    EXPECT_FLOAT_EQ(camera.fovFactor, 2340.0f / 1080.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, fov * 2340.0f / 1080.0f);
}

}  // namespace
}  // namespace gp
