// What a front end draws for one frame, and which control a press at a point reaches.
//
// BuildDrawList walks the scene once and lists every active image, text and playing particle
// burst in drawing order: tree order (a parent before its children, children in order,
// components in the order they were added), except that a subtree under a `Canvas` with
// `overrideSorting` draws in the layer of its `sortingOrder` (higher layers draw later; the
// rest of the scene is layer 0). Under a `RectClip` items carry its rectangle. Items hold copies of what they draw, so two lists compare
// equal exactly when the frames would look the same; `node` is for identity only and is
// valid until the scene's next frame end.
//
// Pick finds what a press at a world point reaches: the topmost raycast target under the
// point decides, and the press goes to the nearest enabled Button, Toggle or InputField on
// that node or above it, provided it can take presses. Subtrees under a CanvasGroup with
// `blocksRaycasts` off are transparent to presses, and so are the parts of a subtree that a
// `RectClip` cuts away. Transparent images still take presses.
//
// Callers: the desktop renderer and input (every frame), the headless screenshot, tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/Components.h"
#include "toolkit/Math.h"

namespace tk {

class Node;
class Scene;

enum class DrawKind { Image, Text, Particles };

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    const Node* node = nullptr;
    // The node's rectangle in world space; corners at the local (xMin, yMin), (xMax, yMin),
    // (xMax, yMax), (xMin, yMax) of the rectangle, so quad[0] is the bottom left when unrotated.
    std::array<Vec2, 4> quad{};
    // World units per local design unit along the rectangle's x and y edges (rotation, scale
    // and the rotationY squeeze folded in).
    Vec2 axisX{};
    Vec2 axisY{};
    Vec2 origin{};  // world position of the node's pivot
    Vec2 size{};   // the rectangle in local design units
    Vec2 pivot{};  // where the pivot sits in it (0.5, 0.5 = centre)
    int layer = 0;
    float opacity = 1;     // CanvasGroup alphas up the tree × the component colour's alpha
    float groupAlpha = 1;  // CanvasGroup alphas alone (mark-up colours in a text multiply it)
    Color color{};         // the component's colour; its alpha is already in `opacity`
    // Under a RectClip: only the part inside `clip` (world x0, y0, x1, y1) is drawn.
    bool clipped = false;
    std::array<float, 4> clip{};
    bool slowMotion = false;  // under a SlowMotion: its moves count as slow

    // Image
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    bool preserveAspect = false;
    float cornerRadius = 0;

    // Text
    std::string text;
    int fontSize = 0;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = false;
    bool bold = false;
    bool hasOutline = false;
    Color outlineColor{};
    float outlineWidth = 0;

    // Particles: the burst's progress; the centre is the node's world position.
    float age = 0;
    float duration = 0;

    // World position of a point in the node's local design units (the pivot at 0, 0).
    Vec2 LocalToWorld(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    Vec2 Center() const { return (quad[0] + quad[2]) * 0.5f; }
    // A field added here is compared in FindChanges's own comparison too (DrawList.cpp).
    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

struct DrawList {
    std::vector<DrawItem> items;
    // Something on screen moves by itself (a particle burst plays).
    bool animating = false;
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// Where `next` differs from `shown`, found once per frame so that what looks at the changes
// afterwards (holding back steps too small to see, the speed of the motion) visits those items
// only. Items are told apart by their place in the list.
struct DrawDiff {
    bool sameLength = false;
    std::vector<std::uint32_t> changed;  // the places where the items differ, in order
    // The lists would draw the same frame (as `shown == next`).
    bool Same(const DrawList& shown, const DrawList& next) const {
        return sameLength && changed.empty() && shown.animating == next.animating;
    }
};
// Fills `out` in place (reusing its storage).
void FindChanges(const DrawList& shown, const DrawList& next, DrawDiff& out);

// How far apart two lists of the same items are: the largest move of an item's corner (world
// units) and the largest change of an opacity, colour channel or fill amount; a text that
// reads otherwise adds neither. Both are infinite when anything else differs (an item more or
// fewer, another sprite, a particle burst). Items under a SlowMotion add no move or change of tone; their largest move
// is `slowMove`, or `veiledSlowMove` for those a dimmer drawn after them covers whole (a plain
// near-black fill at least half opaque: their steps show at half the contrast or less). A front
// end uses it to tell slow ambient motion from fast, and to choose the rate that shows the slow
// motion smoothly.
struct DrawStep {
    float move = 0;
    float tone = 0;
    float slowMove = 0;
    float veiledSlowMove = 0;
};
DrawStep LargestStep(const DrawList& from, const DrawList& to);
// The same from the changes found between them.
DrawStep LargestStep(const DrawList& from, const DrawList& to, const DrawDiff& changes);

// Where an item of `next` differs from the same item of `shown` only by a move of every
// corner under `within` (world units) and a change of tone under half a step of 8-bit colour,
// it is set back to the shown one: a change too small to see is drawn once it adds up (a
// slow pulse is drawn a few times a second, not every frame).
void HoldUnseenSteps(const DrawList& shown, DrawList& next, float within);
// The same over the changes found between them; the items set back leave `changes`.
void HoldUnseenSteps(const DrawList& shown, DrawList& next, float within, DrawDiff& changes);

// Rebuilds `out` in place (reusing its storage, so a list rebuilt every frame allocates little).
// `out` is empty or holds a list built here (items moved, copied or set back between lists
// of the same scene included): an item is written over the one of its kind in its slot.
// Which nodes and components it visits is kept while the scene's tree keeps its shape
// (Scene::TreeVersion); what they draw is read afresh each time.
void BuildDrawList(Scene& scene, DrawList& out);
DrawList BuildDrawList(Scene& scene);

struct PickResult {
    Node* target = nullptr;  // the topmost raycast target under the point, if any
    // What takes the press; at most one is set, none when the target's control refuses it.
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    InputField* input = nullptr;
    bool Pressable() const { return button || toggle || input; }
    friend bool operator==(const PickResult&, const PickResult&) = default;
};

PickResult Pick(Scene& scene, Vec2 worldPoint);

}  // namespace tk
