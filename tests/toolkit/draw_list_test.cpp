/*
 * Builds small scenes and checks two things the toolkit makes of them: the flat list of items to
 * draw, and the node and control found under a point. BuildDrawList turns the tree into a
 * DrawList; FindChanges, HoldUnseenSteps and LargestStep then compare two such lists, the one
 * shown and the next, while Pick works on the scene itself. The helpers at the top set up nodes
 * and read names back in draw order. Tests share no scene, but within several of them changes pile
 * up on one scene, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/DrawList.h"
#include "toolkit/Scene.h"

namespace {

// Items stand in draw order, back to front, so comparing the names checks both which nodes are
// drawn and what covers what.
std::vector<std::string> Names(const tk::DrawList& list) {
    std::vector<std::string> names;
    for (auto& item : list.items) names.push_back(item.node->Name());
    return names;
}

// Siblings are drawn in the order they are added, so the order of calls to this helper decides
// what lies on top. The image has no sprite and counts as a plain fill.
tk::Node& ImageNode(tk::Node& parent, std::string name, tk::Vec2 pos = {}, tk::Vec2 size = {100, 100}) {
    auto& node = parent.AddChild(std::move(name));
    node.SetAnchoredPosition(pos);
    node.size = size;
    node.AddComponent<tk::Image>();
    return node;
}

// The listener keeps a reference to presses, so the counter must exist for as long as the button
// can be pressed.
tk::Button& AddButton(tk::Node& node, int& presses) {
    auto& button = node.AddComponent<tk::Button>();
    button.AddListener([&presses] { ++presses; });
    return button;
}

TEST(DrawList, TreeOrderWithSortingLayersLiftedAndInactiveSubtreesLeftOut) {
    tk::Scene scene;
    auto& root = ImageNode(scene.Root(), "root");
    auto& a = ImageNode(root, "a");
    ImageNode(a, "a1");
    auto& popup = ImageNode(root, "popup");
    auto& layer = popup.AddComponent<tk::Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = 5;
    ImageNode(popup, "popupChild");
    ImageNode(root, "b");
    // Inactive when the list is built, so its name must be missing from both expected lists.
    ImageNode(root, "hidden").SetActive(false);
    auto& under = ImageNode(root, "under");
    auto& below = under.AddComponent<tk::Canvas>();
    below.overrideSorting = true;
    // A negative order puts the node before the unlayered ones, even before root, its own parent.
    below.sortingOrder = -1;

    auto list = tk::BuildDrawList(scene);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"under", "root", "a", "a1", "b", "popup", "popupChild"}));

    // Without the override popup and its child fall back to their place in the tree, between a's
    // subtree and b. The layer of under is untouched, so it stays first.
    layer.overrideSorting = false;
    EXPECT_EQ(Names(tk::BuildDrawList(scene)),
              (std::vector<std::string>{"under", "root", "a", "a1", "popup", "popupChild", "b"}));
}

// The nested groups give 0.5 × 0.5 = 0.25, kept apart as groupAlpha; the text's own 0.8 brings the
// opacity to 0.2. The markup must reach the item unparsed.
TEST(DrawList, OpacityIsTheProductOfGroupAlphasAndTheColourAlpha) {
    tk::Scene scene;
    auto& outer = scene.Root().AddChild("outer");
    outer.AddComponent<tk::CanvasGroup>().alpha = 0.5f;
    auto& inner = outer.AddChild("inner");
    inner.AddComponent<tk::CanvasGroup>().alpha = 0.5f;
    auto& text = inner.AddChild("label").AddComponent<tk::Text>();
    text.text = "<color=red>hi</color>";
    text.color.a = 0.8f;

    auto list = tk::BuildDrawList(scene);
    // The groups draw nothing themselves, so the label is the only item. Stops the test here if
    // not, as the lines below index the list.
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_FLOAT_EQ(list.items[0].opacity, 0.2f);
    EXPECT_FLOAT_EQ(list.items[0].groupAlpha, 0.25f);
    EXPECT_EQ(list.items[0].text, "<color=red>hi</color>");
}

TEST(DrawList, QuadFollowsParentScaleRotationPivotAndFlip) {
    tk::Scene scene;
    auto& canvas = scene.Root().AddChild("Canvas");
    canvas.localScale = {0.01f, 0.01f, 1};
    auto& board = canvas.AddChild("board");
    board.SetAnchoredPosition({100, 0});
    board.rotationZ = 90;
    auto& tile = ImageNode(board, "tile", {200, 0}, {100, 50});
    // With this pivot the tile's position is its corner 0, and corner 2 lies opposite, at 300, 50
    // in the board's space.
    tile.pivot = {0, 0};

    // Corner 0 at 200, 0 turns to 0, 200, moves with the board to 100, 200 and is scaled by 0.01
    // to 1, 2. Corner 2 at 300, 50 turns to -50, 300, moves to 50, 300 and ends at 0.5, 3.
    auto item = tk::BuildDrawList(scene).items.at(0);
    // Rotated a quarter turn: local x runs along world y.
    EXPECT_NEAR(item.quad[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(item.quad[0].y, 2.0f, 1e-5f);
    EXPECT_NEAR(item.quad[2].x, 0.5f, 1e-5f);
    EXPECT_NEAR(item.quad[2].y, 3.0f, 1e-5f);

    board.rotationZ = 0;
    // The cosine of 60° is 0.5, so the width of 100 shrinks to 50, which the canvas scale makes
    // 0.5. The board is turned back first so that this width lies along world x.
    tile.rotationY = 60;  // half width
    item = tk::BuildDrawList(scene).items.at(0);
    EXPECT_NEAR(item.quad[1].x - item.quad[0].x, 0.5f, 1e-5f);
}

TEST(DrawList, ListRebuiltInReusedStorageEqualsAFreshOne) {
    // Front ends rebuild into the list of two frames ago and compare it with the last one;
    // a slot that once held a text must not carry text settings into an image.
    tk::Scene scene;
    auto& node = scene.Root().AddChild("n");
    auto& text = node.AddComponent<tk::Text>();
    text.text = "12";
    text.hasOutline = true;
    // Leaves an outlined text in slot 0, the slot the image is written to next.
    tk::DrawList reused = tk::BuildDrawList(scene);
    text.Destroy();
    node.AddComponent<tk::Image>().sprite = "ui/bg";
    tk::BuildDrawList(scene, reused);
    // Equality with a list from new storage covers the text settings without naming each one.
    EXPECT_EQ(reused, tk::BuildDrawList(scene));
    // An image written over the image in its slot keeps nothing of it: not the clip it had.
    auto& clip = scene.Root().AddComponent<tk::RectClip>();
    scene.Root().size = {50, 50};
    tk::BuildDrawList(scene, reused);
    // Makes sure the slot did hold a clip; otherwise the last comparison would pass without
    // testing anything.
    ASSERT_TRUE(reused.items.at(0).clipped);
    clip.Destroy();
    // A frame of no length sweeps the destroyed clip without moving time on.
    scene.Frame(0);
    tk::BuildDrawList(scene, reused);
    EXPECT_EQ(reused, tk::BuildDrawList(scene));
}

// Each row changes one field of the second of two equal items, so the diff must name index 1 and
// nothing else. A field added to DrawItem needs its own row, since nothing here notices a missing
// one.
TEST(DrawList, ChangesAreFoundInEveryFieldOfAnItem) {
    // The comparison takes the place and tone as bytes first: every other field must still
    // tell two items apart, and 0 and -0 are the same place.
    tk::Scene scene;
    tk::DrawItem base;
    // Node, sprite and text are given values so that the rows changing them make a real
    // difference.
    base.node = &scene.Root();
    base.sprite = "ui/bg";
    base.text = "12";
    const std::vector<std::pair<const char*, std::function<void(tk::DrawItem&)>>> changes = {
        {"kind", [](auto& i) { i.kind = tk::DrawKind::Text; }},
        {"node", [](auto& i) { i.node = nullptr; }},
        {"quad", [](auto& i) { i.quad[3].y = 1; }},
        {"axisX", [](auto& i) { i.axisX.x = 1; }},
        {"axisY", [](auto& i) { i.axisY.y = 1; }},
        {"origin", [](auto& i) { i.origin.x = 1; }},
        {"size", [](auto& i) { i.size.y = 1; }},
        {"pivot", [](auto& i) { i.pivot.x = 1; }},
        {"layer", [](auto& i) { i.layer = 1; }},
        {"opacity", [](auto& i) { i.opacity = 0.5f; }},
        {"groupAlpha", [](auto& i) { i.groupAlpha = 0.5f; }},
        {"color", [](auto& i) { i.color.b = 0.5f; }},
        {"clipped", [](auto& i) { i.clipped = true; }},
        {"clip", [](auto& i) { i.clip[2] = 1; }},
        {"slowMotion", [](auto& i) { i.slowMotion = true; }},
        {"sprite", [](auto& i) { i.sprite = "ui/bg2"; }},
        {"fillMethod", [](auto& i) { i.fillMethod = tk::FillMethod::Radial360; }},
        {"fillAmount", [](auto& i) { i.fillAmount = 0.5f; }},
        {"preserveAspect", [](auto& i) { i.preserveAspect = true; }},
        {"cornerRadius", [](auto& i) { i.cornerRadius = 1; }},
        {"text", [](auto& i) { i.text = "13"; }},
        {"fontSize", [](auto& i) { i.fontSize = 1; }},
        {"align", [](auto& i) { i.align = tk::TextAlign::Left; }},
        {"verticalAlign", [](auto& i) { i.verticalAlign = tk::TextVerticalAlign::Top; }},
        {"wrap", [](auto& i) { i.wrap = true; }},
        {"bold", [](auto& i) { i.bold = true; }},
        {"hasOutline", [](auto& i) { i.hasOutline = true; }},
        {"outlineColor", [](auto& i) { i.outlineColor.g = 0.5f; }},
        {"outlineWidth", [](auto& i) { i.outlineWidth = 1; }},
        {"age", [](auto& i) { i.age = 1; }},
        {"duration", [](auto& i) { i.duration = 1; }},
    };
    tk::DrawList shown{{base, base}};
    for (const auto& [field, change] : changes) {
        // Copied afresh for each row, so that one change cannot hide another that is missed.
        tk::DrawList next = shown;
        change(next.items[1]);
        tk::DrawDiff diff;
        tk::FindChanges(shown, next, diff);
        EXPECT_EQ(diff.changed, std::vector<std::uint32_t>{1}) << field;
    }
    tk::DrawList next = shown;
    // 0 and -0 differ in their sign bit, so a comparison of bytes alone would report both items
    // here.
    next.items[0].origin.x = -0.0f;
    next.items[1].clip[0] = -0.0f;
    tk::DrawDiff diff;
    tk::FindChanges(shown, next, diff);
    EXPECT_TRUE(diff.Same(shown, next));
}

TEST(DrawList, WhatIsKeptOfTheTreeBetweenListsFollowsEveryChangeOfIt) {
    // The list keeps what it visits while the tree keeps its shape and reads the values drawn
    // afresh. After each change the list built on what was kept must equal one built anew
    // (a spare node shown and hidden again changes the shape, so nothing kept is used).
    tk::Scene scene;
    auto& canvas = scene.Root().AddChild("Canvas");
    canvas.localScale = {0.5f, 0.5f, 1};
    auto& panelA = ImageNode(canvas, "panelA", {10, 0});
    auto& group = panelA.AddComponent<tk::CanvasGroup>();
    group.alpha = 0.5f;
    auto& img1 = ImageNode(panelA, "img1", {5, 5});
    auto& label = panelA.AddChild("label").AddComponent<tk::Text>();
    label.text = "a";
    auto& panelB = canvas.AddChild("panelB");
    auto& layer = panelB.AddComponent<tk::Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = 3;
    auto& img2 = ImageNode(panelB, "img2", {0, 40});
    auto& inner = panelB.AddChild("inner");
    auto& img3 = ImageNode(inner, "img3", {-20, 0});
    auto& clipped = canvas.AddChild("clipped");
    clipped.size = {50, 50};
    clipped.AddComponent<tk::RectClip>();
    ImageNode(clipped, "img4", {30, 0});
    auto& burst = canvas.AddChild("burst").AddComponent<tk::ParticleSystem>();
    // Draws nothing, so switching it off and on changes no item and serves only to discard what
    // was kept.
    auto& spare = scene.Root().AddChild("spare");

    // The changes run in this order on one scene and build on each other: panelB is hidden before
    // it is shown, the group disabled before it is enabled, and nodes are destroyed last.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"a place, a scale and a turn", [&] {
             img1.localPosition.x += 7;
             // Scaling the parent moves the child as well: img3 at -20 comes to lie at -40 in
             // panelB, so a kept position would show up as a difference.
             inner.localScale = {2, 2, 1};
             panelA.rotationZ = 30;
         }},
        {"a text, a colour, a sprite", [&] {
             label.text = "b";
             label.color = tk::Color::Rgb(255, 0, 0);
             img2.GetComponent<tk::Image>()->sprite = "ui/other";
         }},
        {"a subtree hidden", [&] { panelB.SetActive(false); }},
        {"a subtree shown", [&] { panelB.SetActive(true); }},
        {"a node moved under another parent", [&] { img3.SetParent(panelA); }},
        {"siblings reordered", [&] { panelA.SetAsLastSibling(); }},
        {"a sibling put first", [&] { clipped.SetAsFirstSibling(); }},
        {"an image disabled", [&] { img2.GetComponent<tk::Image>()->SetEnabled(false); }},
        {"an image enabled", [&] { img2.GetComponent<tk::Image>()->SetEnabled(true); }},
        {"a group disabled", [&] { group.SetEnabled(false); }},
        {"a child added with a text", [&] { clipped.AddChild("new").AddComponent<tk::Text>().text = "new"; }},
        {"a group added", [&] { clipped.AddComponent<tk::CanvasGroup>().alpha = 0.25f; }},
        {"a layer and an alpha changed", [&] {
             // From 3 to -2: panelB's items go from above the unlayered ones to beneath them, with
             // no node moved in the tree.
             layer.sortingOrder = -2;
             group.SetEnabled(true);
             group.alpha = 0.75f;
         }},
        {"a clip disabled", [&] { clipped.GetComponent<tk::RectClip>()->SetEnabled(false); }},
        {"a burst played", [&] {
             // Playing alone gives no age; the frame after it moves the burst to 0.05, so the list
             // must pick up values that change with time.
             burst.Play();
             scene.Frame(0.05);
         }},
        {"a node destroyed", [&] { img1.Destroy(); }},
        {"destruction swept", [&] { scene.Frame(0.05); }},
        {"a component destroyed", [&] { label.Destroy(); }},
        {"a subtree destroyed and swept", [&] {
             // Destroyed and swept before the next list is built, whereas img1 above has a list
             // built between the two steps.
             panelB.Destroy();
             scene.Frame(0.05);
         }},
    };
    // Lives across the loop, so each round also writes over items left by the round before.
    tk::DrawList kept;
    for (const auto& [what, change] : changes) {
        change();
        // Must come before the spare node is switched: afterwards nothing kept would be used, and
        // the test would compare two lists built anew.
        tk::BuildDrawList(scene, kept);
        spare.SetActive(false);
        spare.SetActive(true);
        tk::DrawList fresh = tk::BuildDrawList(scene);
        // Compared before the whole lists because a difference in names is easier to read in a
        // failure.
        EXPECT_EQ(Names(kept), Names(fresh)) << what;
        EXPECT_EQ(kept, fresh) << what;
        // Two empty lists would be equal too, so a round without items must not pass.
        EXPECT_FALSE(kept.items.empty()) << what;
    }
}

TEST(DrawList, PlayingParticlesAreListedAndMarkTheListAnimating) {
    tk::Scene scene;
    auto& burst = scene.Root().AddChild("burst").AddComponent<tk::ParticleSystem>();
    // A system that is not playing gives no item, though its node is active.
    EXPECT_TRUE(tk::BuildDrawList(scene).items.empty());
    burst.Play();
    // The item's age is the time since Play, here the single frame of 0.1.
    scene.Frame(0.1);
    auto list = tk::BuildDrawList(scene);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].kind, tk::DrawKind::Particles);
    EXPECT_NEAR(list.items[0].age, 0.1f, 1e-6f);
    EXPECT_TRUE(list.animating);
}

// A clip is stored as left, bottom, right, top. The inner rectangle spans x 30..130 and y
// -150..150; cut by the outer one it leaves 30..100 and -50..50, which the marquee inherits. A
// node with a RectClip is itself cut by it, as item 0 shows.
TEST(DrawList, RectClipsIntersectDownTheTreeAndSlowMotionAddsNoStep) {
    tk::Scene scene;
    auto& outer = ImageNode(scene.Root(), "outer", {0, 0}, {200, 100});  // x −100..100, y −50..50
    outer.AddComponent<tk::RectClip>();
    auto& inner = ImageNode(outer, "inner", {80, 0}, {100, 300});  // x 30..130: cut to 30..100
    inner.AddComponent<tk::RectClip>();
    auto& marquee = ImageNode(inner, "marquee", {0, 0}, {40, 40});
    marquee.AddComponent<tk::SlowMotion>();
    ImageNode(scene.Root(), "free", {500, 0});

    tk::DrawList a = tk::BuildDrawList(scene);
    ASSERT_EQ(Names(a), (std::vector<std::string>{"outer", "inner", "marquee", "free"}));
    EXPECT_TRUE(a.items[0].clipped);
    EXPECT_EQ(a.items[0].clip, (std::array<float, 4>{-100, -50, 100, 50}));
    EXPECT_EQ(a.items[2].clip, (std::array<float, 4>{30, -50, 100, 50}));
    EXPECT_TRUE(a.items[2].slowMotion);
    EXPECT_FALSE(a.items[3].clipped);

    // However far the marquee moves in a frame, it counts as slow; anything else does not.
    marquee.localPosition.x -= 30;
    tk::DrawList b = tk::BuildDrawList(scene);
    // The marquee has moved by 30, yet move leaves slow items out.
    EXPECT_EQ(tk::LargestStep(a, b).move, 0);
    scene.FindObject("free")->localPosition.x += 30;
    // Measured from b, which already holds the marquee's new place, so only the 30 of the free
    // node is left to find.
    EXPECT_FLOAT_EQ(tk::LargestStep(b, tk::BuildDrawList(scene)).move, 30);
}

// A slow strip under a panel's dimmer steps at half the contrast or less: its moves are told
// apart, for a front end to show them in larger steps. Only a near-black plain fill at least
// half opaque, drawn after the strip over all of it that shows, is such a dimmer.
TEST(DrawList, SlowMotionUnderADimmerIsToldApart) {
    // make spoils one property of a dimmer that otherwise qualifies, so each false case fails for
    // a single reason. The first row changes nothing and shows that the setup does qualify.
    struct Case {
        const char* what;
        std::function<void(tk::Node& veil, tk::Image& image)> make;
        bool veiled;
    };
    // The short dimmer spans x -300..300 under a strip reaching from -540 to 540; the faint veil
    // has an alpha of 0.45, just below the half required.
    const std::vector<Case> cases = {
        {"a dimmer over the screen", [](tk::Node&, tk::Image&) {}, true},
        {"a veil under half opaque", [](tk::Node&, tk::Image& image) { image.color.a = 0.45f; }, false},
        {"a grey veil", [](tk::Node&, tk::Image& image) { image.color = {0.5f, 0.5f, 0.5f, 0.6f}; }, false},
        {"a picture", [](tk::Node&, tk::Image& image) { image.sprite = "ui/panel"; }, false},
        {"a dimmer short of the strip's end", [](tk::Node& veil, tk::Image&) { veil.size.x = 600; }, false},
        {"a dimmer drawn before the strip", [](tk::Node& veil, tk::Image&) { veil.SetAsFirstSibling(); }, false},
        {"a dimmer turned", [](tk::Node& veil, tk::Image&) { veil.rotationZ = 10; }, false},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that no spoiled property carries over to the next.
        tk::Scene scene;
        // The strip clips its text, which runs off the screen's edge: only the strip need lie
        // under the dimmer.
        auto& strip = ImageNode(scene.Root(), "strip", {0, -300}, {1080, 56});
        strip.AddComponent<tk::RectClip>();
        // Set on the strip, while it is the text below it that moves: slow motion must reach down
        // to the children.
        strip.AddComponent<tk::SlowMotion>();
        // Spans x 200..800, of which the strip lets 200..540 show. The dimmer ends at 540, so a
        // check against the uncut text would wrongly find it too short.
        auto& text = ImageNode(strip, "text", {500, 0}, {600, 56});
        // Added after the strip and so drawn over it; one case reverses just that.
        auto& veil = ImageNode(scene.Root(), "dimmer", {0, 0}, {1080, 1920});
        auto& image = *veil.GetComponent<tk::Image>();
        image.color = {0, 0, 0, 0.6f};
        // Applied before the first list, so both lists hold the same veil and the text's 5 is the
        // only step between them.
        c.make(veil, image);
        tk::DrawList a = tk::BuildDrawList(scene);
        text.localPosition.x -= 5;
        tk::DrawStep step = tk::LargestStep(a, tk::BuildDrawList(scene));
        // The step must land in exactly one of the two slow fields, with the other one and move
        // staying at 0.
        EXPECT_FLOAT_EQ(c.veiled ? step.veiledSlowMove : step.slowMove, 5) << c.what;
        EXPECT_EQ(c.veiled ? step.slowMove : step.veiledSlowMove, 0) << c.what;
        EXPECT_EQ(step.move, 0) << c.what;
    }
}

TEST(Pick, TopmostTargetDecidesAndPressGoesToNearestControlAbove) {
    tk::Scene scene;
    int backPresses = 0, frontPresses = 0;
    auto& back = ImageNode(scene.Root(), "back", {0, 0}, {300, 300});
    AddButton(back, backPresses);
    auto& front = ImageNode(scene.Root(), "front", {100, 0}, {100, 100});
    AddButton(front, frontPresses);
    auto& icon = ImageNode(front, "icon", {0, 0}, {40, 40});  // a child graphic of the front button

    // The point lies in all three nodes: back spans x -150..150, front 50..150 and icon 80..120.
    // The icon is drawn last and becomes the target; having no button, it passes the press up to
    // its parent front.
    EXPECT_EQ(tk::Pick(scene, {100, 0}).target, &icon);
    EXPECT_EQ(tk::Pick(scene, {100, 0}).button, front.GetComponent<tk::Button>());
    EXPECT_EQ(tk::Pick(scene, {-100, 0}).button, back.GetComponent<tk::Button>());
    // Outside every node, so there is no control to press.
    EXPECT_FALSE(tk::Pick(scene, {500, 0}).Pressable());

    // A non-interactable button on top swallows the press instead of passing it down.
    front.GetComponent<tk::Button>()->interactable = false;
    auto swallowed = tk::Pick(scene, {100, 0});
    EXPECT_EQ(swallowed.target, &icon);
    // The target is still found; only the press is lost. back lies under the same point and must
    // not get it.
    EXPECT_FALSE(swallowed.Pressable());
}

TEST(Pick, PanelBackgroundBlocksButtonBeneathUnlessItsGroupLetsPressesThrough) {
    tk::Scene scene;
    int presses = 0;
    auto& button = ImageNode(scene.Root(), "button");
    AddButton(button, presses);
    auto& panel = scene.Root().AddChild("panel");
    // Covers the button, as panel comes later among the siblings.
    auto& backdrop = ImageNode(panel, "backdrop", {}, {1080, 1920});
    backdrop.GetComponent<tk::Image>()->color.a = 0;  // invisible, still blocks

    EXPECT_EQ(tk::Pick(scene, {0, 0}).target, &backdrop);
    // Neither the backdrop nor a node above it has a control, and the search does not go on to
    // what lies beneath.
    EXPECT_FALSE(tk::Pick(scene, {0, 0}).Pressable());

    // The group sits on the panel, not on the backdrop, so the setting must hold for the whole
    // subtree.
    panel.AddComponent<tk::CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(tk::Pick(scene, {0, 0}).button, button.GetComponent<tk::Button>());

    // Blocking is switched back on so that the next result rests on raycastTarget alone.
    panel.GetComponent<tk::CanvasGroup>()->blocksRaycasts = true;
    backdrop.GetComponent<tk::Image>()->raycastTarget = false;
    EXPECT_EQ(tk::Pick(scene, {0, 0}).button, button.GetComponent<tk::Button>());
}

// Both nodes cover the same square around the origin, so the order alone decides: first the layer,
// then, once the override is off, the later place in the tree.
TEST(Pick, HigherSortingLayerWinsOverLaterTreeOrderAndTogglesAndInputsArePicked) {
    tk::Scene scene;
    auto& raised = ImageNode(scene.Root(), "raised");
    auto& layer = raised.AddComponent<tk::Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = 3;
    auto& toggle = raised.AddComponent<tk::Toggle>();
    auto& later = ImageNode(scene.Root(), "later");
    auto& input = later.AddComponent<tk::InputField>();

    EXPECT_EQ(tk::Pick(scene, {0, 0}).toggle, &toggle);
    layer.overrideSorting = false;
    EXPECT_EQ(tk::Pick(scene, {0, 0}).input, &input);
}

// A change too small to see is held back until it adds up; anything else is never held. A text
// that reads otherwise is a change with no motion in it.
TEST(DrawList, UnseenStepsAreHeldUntilTheyAddUpAndATextChangeIsNoMotion) {
    tk::Scene scene;
    auto& star = ImageNode(scene.Root(), "star");
    auto& label = scene.Root().AddChild("label");
    label.size = {200, 50};
    auto& text = label.AddComponent<tk::Text>();
    text.text = "1.0000";
    // Stands for what is on screen and is never rebuilt below, so each comparison in this test is
    // made against this state.
    tk::DrawList shown = tk::BuildDrawList(scene);

    struct Case {
        const char* what;
        std::function<void()> change;
        bool held;
    };
    // The limit is 0.5. A scale of 0.999 moves the star's corners by 50 × 0.001 = 0.05. Half a
    // colour step is about 0.002: an alpha of 0.999 is off by 0.001 and held, 0.99 by 0.01 and
    // drawn.
    const Case cases[] = {
        {"a move under the limit", [&] { star.localPosition.x += 0.3f; }, true},
        {"a scale pulse under it", [&] { star.localScale = {0.999f, 0.999f, 1}; }, true},
        {"a fade under half a colour step", [&] { star.GetComponent<tk::Image>()->color.a = 0.999f; }, true},
        {"a move over the limit", [&] { star.localPosition.x += 0.7f; }, false},
        {"a fade of a colour step", [&] { star.GetComponent<tk::Image>()->color.a = 0.99f; }, false},
        {"another sprite", [&] { star.GetComponent<tk::Image>()->sprite = "other"; }, false},
        {"another text", [&] { text.text = "1.0001"; }, false},
    };
    for (const Case& c : cases) {
        // Puts back what the earlier cases changed, so that each starts from the shown state and
        // only its own change counts.
        star.localPosition = {};
        star.localScale = {1, 1, 1};
        star.GetComponent<tk::Image>()->color.a = 1;
        star.GetComponent<tk::Image>()->sprite.clear();
        text.text = "1.0000";
        c.change();
        tk::DrawList next = tk::BuildDrawList(scene);
        tk::DrawDiff changes;
        tk::FindChanges(shown, next, changes);
        // Works on the changes found just before. A held item gets its shown values back in next,
        // which is why the two lists then compare equal.
        tk::HoldUnseenSteps(shown, next, 0.5f, changes);
        EXPECT_EQ(next == shown, c.held) << c.what;
        // What is held leaves the changes found: they tell the lists apart as comparing them does.
        EXPECT_EQ(changes.Same(shown, next), c.held) << c.what;
        EXPECT_EQ(changes.changed.empty(), c.held) << c.what;
    }
    {
        // An item more: every pass takes the lists as wholly different.
        ImageNode(scene.Root(), "extra");
        tk::DrawList more = tk::BuildDrawList(scene);
        tk::DrawDiff changes;
        tk::FindChanges(shown, more, changes);
        EXPECT_FALSE(changes.Same(shown, more));
        // With differing item counts there is no pairing to measure, so the step is not a finite
        // number and stays above any limit a caller sets.
        EXPECT_FALSE(std::isfinite(tk::LargestStep(shown, more, changes).move));
        // Back to two items, or the comparisons below would again see wholly different lists.
        scene.FindObject("extra")->Destroy();
        scene.Frame(0);
    }

    // Held steps add up: the third of three small moves is drawn.
    star.localPosition = {};
    text.text = "1.0000";
    tk::DrawList next;
    // The offsets from shown are 0.2, 0.4 and 0.6, and only the last passes 0.5. Measured from the
    // frame before, each step would be 0.2 and the star would never be redrawn.
    for (int i = 1; i <= 3; ++i) {
        star.localPosition.x = 0.2f * i;
        tk::BuildDrawList(scene, next);
        tk::HoldUnseenSteps(shown, next, 0.5f);
        EXPECT_EQ(next == shown, i < 3) << "move " << i;
    }

    text.text = "1.0001";
    // The star still stands at 0.6 from the loop, which is the whole of move; the new text adds
    // neither motion nor tone.
    tk::DrawStep step = tk::LargestStep(shown, tk::BuildDrawList(scene));
    EXPECT_NEAR(step.move, 0.6f, 1e-5f);
    EXPECT_EQ(step.tone, 0);
}

// The star hangs over the board's top edge: at y 300 it is cut away and the banner beneath takes
// the press, at y 180 it is still inside the clip, which ends at 200.
TEST(Pick, WhatARectClipCutsAwayTakesNoPress) {
    tk::Scene scene;
    int beneath = 0, star = 0;
    auto& banner = ImageNode(scene.Root(), "banner", {0, 300}, {400, 100});
    AddButton(banner, beneath);
    auto& board = scene.Root().AddChild("board");
    board.size = {400, 400};  // y −200..200
    board.AddComponent<tk::RectClip>();
    auto& dropping = ImageNode(board, "star", {0, 250}, {100, 200});  // y 150..350: half over the banner
    AddButton(dropping, star);

    EXPECT_EQ(tk::Pick(scene, {0, 300}).button, banner.GetComponent<tk::Button>());
    EXPECT_EQ(tk::Pick(scene, {0, 180}).button, dropping.GetComponent<tk::Button>());
    // With the clip off the star shows in full and, coming later in the tree, covers the banner at
    // the same point.
    board.GetComponent<tk::RectClip>()->SetEnabled(false);
    EXPECT_EQ(tk::Pick(scene, {0, 300}).button, dropping.GetComponent<tk::Button>());
}

}  // namespace
