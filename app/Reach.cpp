/*
 * Answers whether a press at a control's centre would really reach it, and if not, why.
 * ReachByName turns a name or path into a node; ReachNode then goes through the plain reasons for
 * refusal, from inactive to off screen, and leaves the last word to the hit test, tk::Pick. The
 * helpers that climb the parents find the canvas and the panel, which give the explanation its
 * names. A Reach holds a control only on success.
 */
#include "app/Reach.h"

#include <cmath>
#include <vector>

#include "toolkit/Components.h"
#include "toolkit/DrawList.h"
#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {

constexpr std::string_view kCanvas = "Canvas";
constexpr std::string_view kGameView = "StarGameMainView";
// A world scale below this draws nothing a finger could find.
constexpr float kNothing = 1e-4f;

// The canvas must sit directly under the root: its parent exists and has no parent itself. A
// deeper node with the same name does not count.
bool IsCanvas(const tk::Node& node) {
    return node.Name() == kCanvas && node.Parent() && !node.Parent()->Parent();
}

// The node's own control, enabled or not.
tk::Component* OwnControl(tk::Node& node) {
    // The order matters when a node has several controls: Picked prefers button, toggle, input in
    // the same order, so ReachNode compares like with like.
    if (auto* button = node.GetComponent<tk::Button>()) return button;
    if (auto* toggle = node.GetComponent<tk::Toggle>()) return toggle;
    if (auto* input = node.GetComponent<tk::InputField>()) return input;
    return nullptr;
}

// A button answers for itself through CanPress; the other two need an active, enabled component as
// well as their interactable flag.
bool TakesPressesNow(tk::Component& control) {
    if (auto* button = dynamic_cast<tk::Button*>(&control)) return button->CanPress();
    if (!control.IsActiveAndEnabled()) return false;
    if (auto* toggle = dynamic_cast<tk::Toggle*>(&control)) return toggle->interactable;
    if (auto* input = dynamic_cast<tk::InputField*>(&control)) return input->interactable;
    return false;
}

tk::Component* Picked(const tk::PickResult& pick) {
    if (pick.button) return pick.button;
    if (pick.toggle) return pick.toggle;
    if (pick.input) return pick.input;
    return nullptr;
}

// A node counts as within itself, and a null node is within nothing.
bool Within(const tk::Node* node, const tk::Node& ancestor) {
    for (; node; node = node->Parent()) {
        if (node == &ancestor) return true;
    }
    return false;
}

const tk::Node* FindCanvas(const tk::Node& node) {
    for (const tk::Node* n = &node; n; n = n->Parent()) {
        if (IsCanvas(*n)) return n;
    }
    return nullptr;
}

bool OnScreen(const tk::Node& node, tk::Vec2 at) {
    const tk::Node* canvas = FindCanvas(node);
    // With no canvas above the node there is no rectangle to test, so it passes and the hit test
    // decides.
    if (!canvas) return true;
    // The corners are measured from the pivot: a canvas 1080 wide with pivot 0.5 runs from -540 to
    // 540 locally before it is turned into world units. A point exactly on the edge is on screen.
    const tk::Vec3 low = canvas->LocalToWorld({-canvas->pivot.x * canvas->size.x, -canvas->pivot.y * canvas->size.y, 0});
    const tk::Vec3 high =
        canvas->LocalToWorld({(1 - canvas->pivot.x) * canvas->size.x, (1 - canvas->pivot.y) * canvas->size.y, 0});
    return at.x >= low.x && at.x <= high.x && at.y >= low.y && at.y <= high.y;
}

// Relative to `from` when the path passes it, else below the canvas.
std::string PathBelow(const tk::Node& node, const tk::Node* from) {
    std::vector<const tk::Node*> chain;
    // Stops at `from`, the canvas or the root, and none of these enters the path. The chain is
    // gathered upwards, so it is read backwards below: closeBtn, main, StarSettingView gives
    // "StarSettingView/main/closeBtn".
    for (const tk::Node* n = &node; n && n != from && n->Parent() && !IsCanvas(*n); n = n->Parent()) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    return path;
}

// Whether the node or something active under it catches a press (a raycast target): a
// control whose art lets every press through can never be pressed.
bool CatchesPresses(const tk::Node& node) {
    // The node's own flag is enough here: ReachNode has already checked the parents, and the
    // descent stops at an inactive child, which rules out its whole branch.
    if (node.Destroyed() || !node.ActiveSelf()) return false;
    if (auto* image = node.GetComponent<tk::Image>(); image && image->Enabled() && image->raycastTarget) return true;
    if (auto* text = node.GetComponent<tk::Text>(); text && text->Enabled() && text->raycastTarget) return true;
    for (auto& child : node.Children()) {
        if (CatchesPresses(*child)) return true;
    }
    return false;
}

// A name counts only on an active node with a control, so a label that shares a button's name does
// not make it ambiguous. The search goes on below a match, since a child may carry the same name.
void Collect(tk::Node& node, std::string_view name, std::vector<tk::Node*>& found) {
    if (node.Destroyed() || !node.ActiveSelf()) return;
    if (node.Name() == name && OwnControl(node)) found.push_back(&node);
    for (auto& child : node.Children()) Collect(*child, name, found);
}

}  // namespace

tk::Vec2 CentreOf(const tk::Node& node) {
    const tk::Vec3 at =
        node.LocalToWorld({(0.5f - node.pivot.x) * node.size.x, (0.5f - node.pivot.y) * node.size.y, 0});
    return {at.x, at.y};
}

std::string ScenePath(const tk::Node& node) { return PathBelow(node, nullptr); }

const tk::Node& PanelOf(const tk::Node& node) {
    const tk::Node* n = &node;
    // Climbs until the parent is the root, the canvas, or the game view just below the canvas. For
    // "StarSettingView/main/closeBtn" it ends at StarSettingView; for "StarGameMainView/a/b" it
    // ends at a, so the pieces of the game screen stay distinct.
    while (const tk::Node* parent = n->Parent()) {
        if (!parent->Parent() || IsCanvas(*parent)) break;
        if (parent->Name() == kGameView && parent->Parent() && IsCanvas(*parent->Parent())) break;
        n = parent;
    }
    return *n;
}

Reach ReachNode(tk::Scene& scene, tk::Node& node) {
    Reach reach;
    reach.node = &node;
    const std::string& name = node.Name();
    if (node.Destroyed() || !node.ActiveInHierarchy()) {
        reach.why = name + " is inactive";
        return reach;
    }
    tk::Component* control = OwnControl(node);
    if (!control) {
        reach.why = name + " takes no presses";
        return reach;
    }
    if (!TakesPressesNow(*control)) {
        reach.why = name + " takes no presses now (switched off)";
        return reach;
    }
    // Asked before the hit test, so that the reason names the control's own art and not whatever
    // the press would land on behind it.
    if (!CatchesPresses(node)) {
        reach.why = name + " takes no presses (its art lets them through)";
        return reach;
    }
    const tk::Vec2 scale = node.WorldScale();
    // The sign is ignored, because a mirrored control has a negative scale and can still be seen.
    if (std::abs(scale.x) < kNothing || std::abs(scale.y) < kNothing) {
        reach.why = name + " is scaled to nothing (its panel is still opening or closing)";
        return reach;
    }
    const tk::Vec2 at = CentreOf(node);
    if (!OnScreen(node, at)) {
        reach.why = name + " is off screen";
        return reach;
    }
    const tk::PickResult pick = tk::Pick(scene, at);
    // Compares the controls themselves: reaching another control, even one on a child of this
    // node, is not success.
    if (Picked(pick) == control) {
        reach.control = control;
        return reach;
    }
    // A press on the control's own art that reaches nothing: the art takes no presses (the
    // raycast stops at a child that is no control, or at nothing at all).
    if (!pick.target || Within(pick.target, node)) {
        reach.why = name + " takes no presses";
        return reach;
    }
    const tk::Node& mine = PanelOf(node);
    const tk::Node& theirs = PanelOf(*pick.target);
    // Within its own panel, the piece that lies over it is named; otherwise the panel.
    reach.why = "covered by " + (&mine == &theirs ? PathBelow(*pick.target, mine.Parent()) : theirs.Name());
    return reach;
}

Reach ReachByName(tk::Scene& scene, std::string_view nameOrPath) {
    const std::string name(nameOrPath);
    Reach refused;
    // A bare name with exactly one active control is settled here. With none, it falls through to
    // FindPathAny, and a node found there gets its precise reason from ReachNode.
    if (name.find('/') == std::string::npos) {
        std::vector<tk::Node*> found;
        Collect(scene.Root(), name, found);
        if (found.size() == 1) return ReachNode(scene, *found.front());
        if (found.size() > 1) {
            refused.why = name + " names " + std::to_string(found.size()) + " objects:";
            // Gives, for instance, "closeBtn names 2 objects: A/closeBtn, B/closeBtn", and each
            // listed path shows the caller how to tell them apart.
            for (std::size_t i = 0; i < found.size(); ++i) refused.why += (i ? ", " : " ") + ScenePath(*found[i]);
            return refused;
        }
    }
    tk::Node* node = scene.FindPathAny(name);
    if (!node) {
        refused.why = "no object named " + name;
        return refused;
    }
    return ReachNode(scene, *node);
}

// A refused Reach has a null control, both casts give null and nothing is pressed. The hit test is
// not repeated, so a Reach should be used before the scene changes.
void PressReached(const Reach& reach) {
    if (auto* button = dynamic_cast<tk::Button*>(reach.control)) button->Press();
    else if (auto* toggle = dynamic_cast<tk::Toggle*>(reach.control)) toggle->Press();
}

}  // namespace gp
