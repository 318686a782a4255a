/*
 * Drives a tk::Scene by hand and checks what its nodes and components do in response. The tests
 * build a small tree under the root, add components that write down which hooks ran or in what
 * order, and step time with Frame. Calls such as SetActive, SetParent or Destroy are placed
 * between frames or inside an Update, and the logs show when they take effect. The wake-time tests
 * read NextWakeTime instead, as a loop would that sleeps until something is due.
 */
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace {

struct Hooks : tk::Component {
    std::vector<std::string>* log;
    explicit Hooks(std::vector<std::string>& l) : log(&l) {}
    void Awake() override { log->push_back("Awake"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void Start() override { log->push_back("Start"); }
    void Update(float) override { log->push_back("Update"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

TEST(Lifecycle, HooksRunInOrderAndInactiveNodesWakeOnFirstActivation) {
    tk::Scene scene;
    std::vector<std::string> log;
    auto& node = scene.Root().AddChild("a");
    // Hidden before the component is added, so even Awake has to wait: the log stays empty until
    // the activation below.
    node.SetActive(false);
    node.AddComponent<Hooks>(log);
    EXPECT_TRUE(log.empty());
    node.SetActive(true);
    scene.Frame(0.1);
    scene.Frame(0.1);
    node.SetActive(false);
    // Adds a second OnEnable but no second Awake or Start. No frame runs before Destroy, so no
    // Update stands between it and the OnDisable that Destroy causes.
    node.SetActive(true);
    node.Destroy();
    scene.Frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update", "OnDisable", "OnEnable",
                                             "OnDisable", "OnDestroy"}));
}

TEST(Lifecycle, UpdatesFollowTheTreeAsItChangesAndAComponentWithoutUpdateCostsNothing) {
    // The scene keeps the list of what updates while the tree keeps its shape: each change
    // below must show in the next frame's order, and one made by an Update in the same frame.
    struct Named : tk::Component {
        std::string* log;
        std::function<void()> then;
        Named(std::string& l, std::function<void()> t = {}) : log(&l), then(std::move(t)) {}
        void Update(float) override {
            *log += GetNode().Name();
            // The member is emptied before the call, so the callback runs in one frame and later
            // frames just log the name.
            if (then) std::exchange(then, nullptr)();
        }
    };
    tk::Scene scene;
    std::string log;
    auto& a = scene.Root().AddChild("a");
    auto& b = scene.Root().AddChild("b");
    auto& c = b.AddChild("c");
    a.AddComponent<tk::Component>();  // nothing to do each frame
    auto& onA = a.AddComponent<Named>(log);
    b.AddComponent<Named>(log);
    c.AddComponent<Named>(log);
    auto frame = [&] {
        log.clear();
        scene.Frame(0.1);
        return log;
    };
    EXPECT_EQ(frame(), "abc");
    EXPECT_EQ(frame(), "abc");
    // The order is parent first, then its children: b moves ahead of a and takes c along, giving
    // "bca".
    b.SetAsFirstSibling();
    EXPECT_EQ(frame(), "bca");
    // c joins the root behind its present children b and a, hence "bac".
    c.SetParent(scene.Root());
    EXPECT_EQ(frame(), "bac");
    onA.SetEnabled(false);
    EXPECT_EQ(frame(), "bc");
    b.SetActive(false);
    onA.SetEnabled(true);
    EXPECT_EQ(frame(), "ac");
    auto& d = scene.Root().AddChild("d");
    d.AddComponent<Named>(log);
    EXPECT_EQ(frame(), "acd");
    // An Update that hides a later node: that one does not update in this frame.
    a.AddComponent<Named>(log, [&] { c.SetActive(false); });
    EXPECT_EQ(frame(), "aad");
    d.Destroy();
    EXPECT_EQ(frame(), "aa");
    // Hiding did not cost b its place as first sibling; c is still hidden and d destroyed.
    b.SetActive(true);
    EXPECT_EQ(frame(), "baa");
}

TEST(Lifecycle, DestroyedNodesReadDeadAtOnceAndAreFreedAtFrameEnd) {
    tk::Scene scene;
    auto& parent = scene.Root().AddChild("p");
    auto& child = parent.AddChild("c");
    auto handle = child.GetHandle();
    // Destroying the parent takes the child with it: handle and lookup miss it right away, while
    // the child count is checked after a frame has cleared the tree.
    parent.Destroy();
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(scene.FindObject("c"), nullptr);
    scene.Frame(0.1);
    EXPECT_EQ(scene.Root().ChildCount(), 0);
}

TEST(Lifecycle, TemplatesWakeOnlyOnceTheirSubtreeExists) {
    tk::Scene scene;
    struct FindsChild : tk::Component {
        bool found = false;
        void Awake() override { found = GetNode().Find("inner") != nullptr; }
    };
    FindsChild* made = nullptr;
    tk::Template build = [&](tk::Node& parent) -> tk::Node& {
        auto& root = parent.AddChild("panel");
        // Comes before "inner" is added, so an Awake run right here would find nothing;
        // Instantiate has to hold it back until the builder returns.
        made = &root.AddComponent<FindsChild>();
        root.AddChild("inner");
        return root;
    };
    scene.Instantiate(build, scene.Root());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->found);
}

TEST(Messages, ReachEveryHandlerOfTheLiveActiveObject) {
    tk::Scene scene;
    struct Listener : tk::Component {
        std::string got;
        void Awake() override {
            RegisterMessage("VideoCallback", [this](const std::string& s) { got = s; });
        }
    };
    auto& hidden = scene.Root().AddChild("Panel");
    auto& hiddenListener = hidden.AddComponent<Listener>();
    // This namesake stands first in the tree, so a lookup that ignored activity would deliver to
    // it and leave the live Panel unheard.
    hidden.SetActive(false);
    auto& live = scene.Root().AddChild("Panel");
    auto& a = live.AddComponent<Listener>();
    auto& b = live.AddComponent<Listener>();
    EXPECT_TRUE(scene.SendMessage("Panel", "VideoCallback", "suss"));
    EXPECT_EQ(a.got, "suss");
    EXPECT_EQ(b.got, "suss");
    EXPECT_EQ(hiddenListener.got, "");
    // Unknown objects and methods are logged, not fatal.
    EXPECT_FALSE(scene.SendMessage("Nobody", "VideoCallback", "x"));
    EXPECT_FALSE(scene.SendMessage("Panel", "NoSuchMethod", "x"));
}

TEST(Nodes, PathsWorldPositionsAndButtons) {
    tk::Scene scene;
    auto& canvas = scene.Root().AddChild("Canvas");
    canvas.localScale = {0.01f, 0.01f, 1};
    auto& view = canvas.AddChild("View");
    view.localPosition = {100, 200, 0};
    auto& star = view.AddChild("3_7");
    star.SetAnchoredPosition({306, -714});
    EXPECT_EQ(scene.FindPath("Canvas/View/3_7"), &star);
    EXPECT_EQ(star.Path(), "Canvas/View/3_7");
    // (100 + 306) * 0.01 = 4.06: the view's offset adds to the star's, and the canvas scale
    // applies to the sum.
    EXPECT_NEAR(star.WorldPosition().x, 4.06f, 1e-4);
    // Inverts the same chain: y becomes 2 / 0.01 - 200 = 0 and x becomes 0 / 0.01 - 100 = -100.
    star.SetWorldPosition({0, 2, 0});
    EXPECT_NEAR(star.localPosition.y, 0, 1e-3);
    EXPECT_NEAR(star.localPosition.x, -100, 1e-3);

    int presses = 0;
    auto& button = star.AddComponent<tk::Button>();
    button.AddListener([&] { ++presses; });
    EXPECT_TRUE(button.Press());
    button.interactable = false;
    EXPECT_FALSE(button.Press());
    button.interactable = true;
    // The button's own node stays switched on; its hidden ancestor alone makes the press fail.
    view.SetActive(false);
    EXPECT_FALSE(button.Press());
    EXPECT_EQ(presses, 1);
}

TEST(Components, ToggleGroupKeepsOneOnAndMarkupIsKeptVerbatim) {
    tk::Scene scene;
    auto& root = scene.Root().AddChild("g");
    auto& group = root.AddComponent<tk::ToggleGroup>();
    auto& a = root.AddChild("a").AddComponent<tk::Toggle>();
    auto& b = root.AddChild("b").AddComponent<tk::Toggle>();
    a.SetGroup(&group);
    b.SetGroup(&group);
    a.SetIsOn(true);
    b.Press();
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    b.Press();  // cannot switch the last one off
    EXPECT_TRUE(b.IsOn());

    auto& text = root.AddComponent<tk::Text>();
    text.text = "<color=#07C060>0.30</color>元";
    EXPECT_EQ(text.text, "<color=#07C060>0.30</color>元");
    EXPECT_EQ(tk::StripMarkup(text.text), "0.30元");
}

}  // namespace

namespace {

// Counts time in Update the way a countdown does: whole seconds, shown as they pass.
struct Countdown : tk::Component {
    float gathered = 0;
    int left = 3;
    void Update(float dt) override {
        if (left <= 0) return;
        gathered += dt;
        // The small slack lets a frame that arrives a rounding error short of the second still
        // count it.
        if (gathered + 1e-4f >= 1) {
            gathered = 0;
            --left;
        }
        // Once the count is at zero nothing is asked, so the wake time becomes infinite and a
        // sleeping loop can end.
        if (left > 0) WakeIn(1 - gathered);
    }
};

TEST(WakeTime, AnUpdateCountdownAsksForTheFrameAtWhichItsSecondEndsAndNoneOnceDone) {
    tk::Scene scene;
    auto& countdown = scene.Root().AddChild("c").AddComponent<Countdown>();
    EXPECT_TRUE(std::isinf(scene.NextWakeTime()));
    scene.Frame(0.25);
    EXPECT_NEAR(scene.NextWakeTime(), 1.0, 1e-5);  // the first Update counted 0.25 s
    // A loop that sleeps until the wake time runs one frame per second, and the count is
    // the one sixty frames a second would give.
    int frames = 0;
    // The cap of ten keeps the test from hanging should the wake time stay finite.
    while (std::isfinite(scene.NextWakeTime()) && frames < 10) {
        // The loop's three steps are 0.75, 1 and 1 s, ending at 3 s with the first 0.25 s
        // included.
        scene.Frame(scene.NextWakeTime() - scene.Time());
        ++frames;
    }
    EXPECT_EQ(countdown.left, 0);
    EXPECT_EQ(frames, 3);
    EXPECT_NEAR(scene.Time(), 3.0, 1e-4);
}

TEST(WakeTime, ARequestLastsUntilTheNextFrameAndTweensAndSequencesCount) {
    tk::Scene scene;
    auto& node = scene.Root().AddChild("n");
    std::vector<std::string> log;
    auto& owner = node.AddComponent<Hooks>(log);
    owner.WakeIn(2);
    owner.WakeIn(5);  // the earlier request stands
    EXPECT_DOUBLE_EQ(scene.NextWakeTime(), 2);
    scene.Frame(0.5);  // served; nobody restated it
    EXPECT_TRUE(std::isinf(scene.NextWakeTime()));

    auto wait = [](float s) -> tk::Sequence { co_await tk::Wait(s); };
    owner.StartSequence(wait(4));
    // Counted from the current scene time: 0.5 + 4.
    EXPECT_NEAR(scene.NextWakeTime(), 4.5, 1e-4);
    scene.Tweens().Scale(node, 2.0f, 1.0f);
    EXPECT_DOUBLE_EQ(scene.NextWakeTime(), scene.Time());  // a tween moves every frame
}

}  // namespace
