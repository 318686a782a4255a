// The panel audit: every registered panel is opened in turn over a running game, and what a
// player meets on it is checked the way the window shows it: each of its buttons, toggles and
// fields can be pressed at its centre through the hit test while the panel is on top; nothing
// of it is drawn off the screen or outside its frame (a list in a scroll area is clipped); every
// text fits its box at the size it is drawn. A finding names the panel, the control or piece,
// and what is wrong with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/PanelLoader.h"
#include "app/Reach.h"
#include "app/UiBuild.h"
#include "automation/ServiceSet.h"
#include "desktop/FontBook.h"
#include "desktop/Screenshot.h"
#include "desktop/TextImage.h"
#include "platform/core/PrefStore.h"
#include "platform/core/ResourceStore.h"
#include "redpacket/InstallPanel.h"
#include "toolkit/Components.h"
#include "toolkit/DrawList.h"
#include "toolkit/Scene.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Holds(tk::Vec2 p, float slack) const {
        return p.x >= x0 - slack && p.x <= x1 + slack && p.y >= y0 - slack && p.y <= y1 + slack;
    }
};

Box BoxOf(const std::array<tk::Vec2, 4>& quad) {
    Box b{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
    for (const tk::Vec2& c : quad) b = {std::min(b.x0, c.x), std::min(b.y0, c.y), std::max(b.x1, c.x), std::max(b.y1, c.y)};
    return b;
}

Box WorldBox(const tk::Node& node) {
    auto corner = [&](float fx, float fy) {
        tk::Vec3 p = node.LocalToWorld({(fx - node.pivot.x) * node.size.x, (fy - node.pivot.y) * node.size.y, 0});
        return tk::Vec2{p.x, p.y};
    };
    return BoxOf({corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
}

bool Within(const tk::Node* node, const tk::Node& ancestor) {
    for (; node; node = node->Parent()) {
        if (node == &ancestor) return true;
    }
    return false;
}

// The panel's frame: its largest picture short of the whole screen (the dimmer and the
// backdrop cover it all), within two levels of its object.
const tk::Node* FrameOf(const tk::Node& panel, const Box& screen) {
    const tk::Node* best = nullptr;
    float bestArea = 0;
    const float screenArea = (screen.x1 - screen.x0) * (screen.y1 - screen.y0);
    auto consider = [&](const tk::Node& n) {
        if (!n.ActiveInHierarchy() || !n.GetComponent<tk::Image>()) return;
        const Box b = WorldBox(n);
        const float area = (b.x1 - b.x0) * (b.y1 - b.y0);
        if (area < 0.9f * screenArea && area > bestArea) best = &n, bestArea = area;
    };
    for (auto& child : panel.Children()) {
        consider(*child);
        for (auto& grandchild : child->Children()) consider(*grandchild);
    }
    return best;
}

// Whether a RectClip above the control cuts its centre away: scrolled out of its list.
bool ClippedAway(const tk::Node& node) {
    const tk::Vec2 at = gp::CentreOf(node);
    for (const tk::Node* n = node.Parent(); n; n = n->Parent()) {
        if (auto* clip = n->GetComponent<tk::RectClip>(); clip && clip->Enabled() && !WorldBox(*n).Holds(at, 0)) return true;
    }
    return false;
}

// The turning light behind a reward, larger than the screen or its frame on purpose.
const std::set<std::string> kMeantToOverflow{"lightBg", "lightBG", "imgGuang"};

// A frame's ribbon ("banner") rises over its top edge by design; what sits on it may too.
Box FrameBox(const tk::Node& frame) {
    Box box = WorldBox(frame);
    if (const tk::Node* banner = frame.Find("banner"); banner && banner->ActiveInHierarchy()) {
        const Box b = WorldBox(*banner);
        box = {std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1), std::max(box.y1, b.y1)};
    }
    return box;
}

bool IsControl(tk::Node& node) {
    if (auto* b = node.GetComponent<tk::Button>()) return b->Enabled() && b->interactable;
    if (auto* t = node.GetComponent<tk::Toggle>()) return t->Enabled() && t->interactable;
    if (auto* f = node.GetComponent<tk::InputField>()) return f->Enabled() && f->interactable;
    return false;
}

void Controls(tk::Node& node, std::vector<tk::Node*>& out) {
    if (node.Destroyed() || !node.ActiveSelf()) return;
    if (IsControl(node)) out.push_back(&node);
    for (auto& child : node.Children()) Controls(*child, out);
}

struct Audit {
    desktop::Screenshotter shooter{{540, 960, {}}};  // installs the font's metrics
    gp::ServiceSet services = gp::ServiceSet::InMemory(1);
    std::unique_ptr<gp::Game> game;
    std::vector<std::string> findings;

    desktop::FontBook& Fonts() { return shooter.GetRenderer()->Fonts(); }

    void Start() {
        // A returning player: the start packet taken and the guide seen, so the bare game
        // screen is under each panel.
        services.prefs->SetInt("GiveHB", 1);
        services.prefs->SetInt("StartGuild", 1);
        services.prefs->SetInt("NewplayerGuildNum", 1);
        game = std::make_unique<gp::Game>(services.View());
        game->Start();
        Wait(2);
    }

    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) game->Frame(1.0 / 60);
    }

    void Find(const std::string& panel, const tk::Node& node, const std::string& what) {
        findings.push_back(panel + ": " + gp::ScenePath(node) + ": " + what);
    }

    void Check(const std::string& name, tk::Node& panel) {
        tk::Scene& scene = game->Scene();
        const tk::Node* canvas = panel.Parent();
        const Box screen = WorldBox(*canvas);

        std::vector<tk::Node*> controls;
        Controls(panel, controls);
        for (tk::Node* control : controls) {
            if (ClippedAway(*control)) continue;
            gp::Reach reach = gp::ReachNode(scene, *control);
            if (!reach.control) Find(name, *control, "cannot be pressed: " + reach.why);
        }

        const tk::Node* frame = FrameOf(panel, screen);
        const float slack = 2 * tk::kCanvasScale;  // two design units
        for (const tk::DrawItem& item : tk::BuildDrawList(scene).items) {
            if (!Within(item.node, panel) || item.opacity <= 0.01f || kMeantToOverflow.contains(item.node->Name())) continue;
            Box drawn = BoxOf(item.quad);
            if (item.kind == tk::DrawKind::Text) {
                if (item.text.empty() || item.size.x <= 0) continue;
                drawn = GlyphBox(item, drawn, CheckFits(name, item));
            }
            if (item.clipped) {
                drawn = {std::max(drawn.x0, item.clip[0]), std::max(drawn.y0, item.clip[1]), std::min(drawn.x1, item.clip[2]),
                         std::min(drawn.y1, item.clip[3])};
            }
            if (drawn.x1 <= drawn.x0 || drawn.y1 <= drawn.y0) continue;  // clipped away whole
            if (!screen.Holds({drawn.x0, drawn.y0}, slack) || !screen.Holds({drawn.x1, drawn.y1}, slack)) {
                Find(name, *item.node, "drawn off the screen");
            } else if (frame && item.node != frame && Within(item.node, *frame)) {
                // A button may straddle the frame's edge (a close button on its corner); any
                // other piece keeps its centre inside.
                const bool button = item.node->GetComponent<tk::Button>() || item.node->Parent()->GetComponent<tk::Button>();
                const Box f = FrameBox(*frame);
                if (!button && !(f.Holds({drawn.x0, drawn.y0}, slack) && f.Holds({drawn.x1, drawn.y1}, slack))) {
                    Find(name, *item.node, "drawn outside its frame " + frame->Name());
                }
            }
        }
    }

    // Where a text's glyphs are drawn in its box: as wide and tall as measured, placed by its
    // alignment (unrotated texts).
    static Box GlyphBox(const tk::DrawItem& item, const Box& box, tk::Vec2 measured) {
        const float perUnitX = std::hypot(item.axisX.x, item.axisX.y), perUnitY = std::hypot(item.axisY.x, item.axisY.y);
        const float w = std::min(measured.x * perUnitX, box.x1 - box.x0), h = std::min(measured.y * perUnitY, box.y1 - box.y0);
        float x0 = (box.x0 + box.x1 - w) / 2;
        if (item.align == tk::TextAlign::Left) x0 = box.x0;
        if (item.align == tk::TextAlign::Right) x0 = box.x1 - w;
        const float y0 = (box.y0 + box.y1 - h) / 2;
        return {x0, y0, x0 + w, y0 + h};
    }

    // Measured as the window draws it, at one pixel per design unit; returns the glyphs' size.
    tk::Vec2 CheckFits(const std::string& name, const tk::DrawItem& item) {
        desktop::TextStyle style;
        style.pixelSize = item.fontSize;
        style.bold = item.bold;
        style.outline = item.hasOutline ? std::max(1, static_cast<int>(std::lround(item.outlineWidth))) : 0;
        if (item.wrap) style.wrapWidth = static_cast<int>(item.size.x);
        desktop::SurfacePtr image = desktop::RenderTextImage(Fonts(), item.text, style);
        if (!image) return {};
        desktop::TextStyle plain = style;
        plain.wrapWidth = 0;
        const int lineHeight = desktop::RenderTextImage(Fonts(), "一", plain)->h;
        const float width = static_cast<float>(image->w - 2 * style.outline);
        const int lines = std::max(1, static_cast<int>(std::lround(static_cast<float>(image->h) / lineHeight)));
        // The glyphs must fit; the font's leading may spill over a tight box.
        const float height = static_cast<float>(lines * item.fontSize);
        if (width > item.size.x + 2 || height > item.size.y + 2) {
            Find(name, *item.node,
                 "text \"" + item.text + "\" needs " + std::to_string(static_cast<int>(width)) + " x " +
                     std::to_string(static_cast<int>(height)) + " in a box of " + std::to_string(static_cast<int>(item.size.x)) +
                     " x " + std::to_string(static_cast<int>(item.size.y)));
        }
        return {width, height};
    }
};

TEST(PanelAudit, EveryPanelCanBePressedStaysInItsFrameAndFitsItsTexts) {
    Audit audit;
    if (!audit.shooter.Ready() || !audit.Fonts().Available()) GTEST_SKIP() << "no renderer or CJK font";
    audit.Start();
    tk::Node* canvas = audit.game->Scene().FindPath("Canvas");
    ASSERT_NE(canvas, nullptr);
    const std::vector<std::string> panels = audit.services.resources->TemplatePaths("Panel/");
    ASSERT_GT(panels.size(), 20u);
    for (const std::string& path : panels) {
        const std::string name = path.substr(std::string("Panel/").size());
        tk::Node* panel = gp::MakePanel(*canvas, name);
        ASSERT_NE(panel, nullptr) << name;
        panel->SetActive(true);
        // The install offer waits off screen until the host names an app to install.
        if (auto* offer = panel->GetComponent<gp::InstallPanel>()) offer->GameActive(true);
        audit.Wait(1.5);  // opening tweens
        audit.Check(name, *panel);
        panel->Destroy();
        audit.Wait(0.1);
    }
    std::string report;
    for (const std::string& finding : audit.findings) report += "\n  " + finding;
    EXPECT_TRUE(audit.findings.empty()) << audit.findings.size() << " findings:" << report;
}

// The audit itself sees each kind of fault, and names it.
TEST(PanelAudit, NamesWhatCoversClipsOrOverflows) {
    Audit audit;
    if (!audit.shooter.Ready() || !audit.Fonts().Available()) GTEST_SKIP() << "no renderer or CJK font";
    audit.Start();
    tk::Node& canvas = *audit.game->Scene().FindPath("Canvas");
    tk::Node& panel = gp::ui::Empty(canvas, "Faulty", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    gp::ui::Dimmer(panel);
    tk::Node& frame = gp::ui::Image(panel, "frame", "ui/panel", {0, 0}, {600, 600}).GetNode();
    gp::ui::Button(frame, "hidden", "ui/button_red", {0, 150}, {200, 100});
    gp::ui::Image(frame, "cover", "ui/panel_dark", {0, 150}, {300, 200}).raycastTarget = true;
    gp::ui::Image(frame, "dead", "ui/panel_dark", {0, 0}, {200, 100}).GetNode().AddComponent<tk::Toggle>();
    gp::ui::Label(frame, "long", "一二三四五六七八九十", {0, -150}, 40, tk::Color::White(), {200, 60});
    gp::ui::Image(frame, "hanging", "ui/panel_dark", {0, -320}, {200, 100});
    audit.Wait(0.1);
    audit.Check("Faulty", panel);
    std::string report;
    for (const std::string& finding : audit.findings) report += "\n  " + finding;
    ASSERT_EQ(audit.findings.size(), 4u) << report;
    EXPECT_EQ(audit.findings[0], "Faulty: Faulty/frame/hidden: cannot be pressed: covered by Faulty/frame/cover");
    EXPECT_EQ(audit.findings[1], "Faulty: Faulty/frame/dead: cannot be pressed: dead takes no presses (its art lets them through)");
    EXPECT_TRUE(audit.findings[2].starts_with("Faulty: Faulty/frame/long: text \"一二三四五六七八九十\" needs 400")) << report;
    EXPECT_EQ(audit.findings[3], "Faulty: Faulty/frame/hanging: drawn outside its frame frame");
}

}  // namespace
