// Layouts a player reads: the rules panel's lines fit, its close button is clear of the game
// screen's buttons, and the art sheet shows every sprite.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "app/PanelId.h"
#include "automation/ServiceSet.h"
#include "board/StarGameMainView.h"
#include "desktop/ArtBook.h"
#include "desktop/ArtGallery.h"
#include "desktop/Screenshot.h"
#include "props/PropKind.h"
#include "toolkit/Components.h"
#include "toolkit/Design.h"
#include "toolkit/Scene.h"

namespace {

struct Rect {
    float left, bottom, right, top;
};

// Takes WorldPosition as the middle of the node and ignores rotation, so it suits unrotated nodes
// with a central pivot. A 200 x 100 node at (10, 20) with scale 1 gives left -90, bottom -30,
// right 110, top 70.
Rect WorldRect(const tk::Node& node) {
    const tk::Vec3 at = node.WorldPosition();
    const tk::Vec2 scale = node.WorldScale();
    const float w = node.size.x * scale.x / 2, h = node.size.y * scale.y / 2;
    return {at.x - w, at.y - h, at.x + w, at.y + h};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

TEST(Layout, RulesPanelLinesFitAndItsCloseButtonIsClearOfTheRulesButton) {
    desktop::Screenshotter shooter({540, 960, {}});  // installs the font's metrics
    if (!shooter.GetRenderer()->Fonts().Available()) GTEST_SKIP() << "no CJK font installed";
    gp::ServiceSet services = gp::ServiceSet::InMemory(1);
    gp::Game game(services.View());
    game.Start();
    for (int i = 0; i < 3; ++i) game.Frame(1.0 / 60);
    // The main view's Instance is read only after the game has started and run a few frames.
    tk::Node* panel = gp::StarGameMainView::Instance.Get()->LoadGameView(gp::PanelId::ExplainPanel);
    ASSERT_NE(panel, nullptr);
    game.Frame(1.0 / 60);

    std::string rules;
    for (int i = 1; i <= 6; ++i) {
        tk::Node* line = panel->Find("panel/rule" + std::to_string(i));
        ASSERT_NE(line, nullptr) << i;
        const auto* text = line->GetComponent<tk::Text>();
        EXPECT_LE(text->PreferredWidth(), line->size.x) << "rule " << i << " is cut at the edge: " << text->text;
        // Joined without a separator, so a prop title broken across two lines is still found
        // below.
        rules += text->text;
    }
    for (gp::PropKind kind : gp::kAllProps) {
        EXPECT_NE(rules.find(gp::Info(kind).title), std::string::npos) << "the rules call a prop otherwise than its panel";
    }
    tk::Node* close = panel->Find("panel/closeBtn");
    tk::Node* rulesButton = game.Scene().FindPath("StarGameMainView/OpenExplain");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(rulesButton, nullptr);
    // The two buttons hang under different parents, so they are compared in world coordinates
    // rather than by their own positions.
    EXPECT_FALSE(Overlap(WorldRect(*close), WorldRect(*rulesButton)));
}

TEST(Layout, ArtSheetShowsEverySpriteWithinIt) {
    tk::Scene scene;
    desktop::BuildArtGallery(scene);
    tk::Node* canvas = scene.FindPath("Canvas");
    ASSERT_NE(canvas, nullptr);
    const Rect sheet = WorldRect(*canvas->Find("bg"));
    int shown = 0;
    for (const auto& name : desktop::ArtBook::Names()) {
        if (name == "ui/bg") continue;
        const tk::Node* node = nullptr;
        for (const auto& child : canvas->Children()) {
            // Sprite names contain a slash, which Find takes as a step down the tree, so the whole
            // name is compared with the canvas's direct children.
            if (child->Name() == name) node = child.get();
        }
        ASSERT_NE(node, nullptr) << name << " is not on the sheet";
        const Rect r = WorldRect(*node);
        // One world unit of slack on each side absorbs rounding at the sheet's edges.
        EXPECT_TRUE(r.left >= sheet.left - 1 && r.right <= sheet.right + 1 && r.bottom >= sheet.bottom - 1 &&
                    r.top <= sheet.top + 1)
            << name << " runs off the sheet";
        ++shown;
    }
    // Without this, an empty or nearly empty list of names would let the loop pass having checked
    // almost nothing.
    EXPECT_GT(shown, 40);
}

}  // namespace
