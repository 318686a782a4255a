#include "toolkit/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <numbers>
#include <typeinfo>
#include <unordered_map>

#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace tk {

namespace {

// A 2-D affine map: world = [a c; b d] · local + (tx, ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Then(const Affine& local) const {
        return {a * local.a + c * local.b, b * local.a + d * local.b, a * local.c + c * local.d,
                b * local.c + d * local.d, a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
    // Local coordinates of a world point; false when the map is degenerate (edge-on flip).
    bool Invert(Vec2 world, Vec2& local) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        float x = world.x - tx, y = world.y - ty;
        local = {(d * x - c * y) / det, (-b * x + a * y) / det};
        return true;
    }
};

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// The same composition as Node::LocalToWorld (scale, then rotate, then move), with the
// card-flip rotation about y squeezing x by its cosine at every level.
Affine LocalTransform(const Node& n) {
    float r = n.rotationZ * kDegrees;
    float cs = 1, sn = 0;
    if (r != 0) {
        cs = std::cos(r);
        sn = std::sin(r);
    }
    float sx = n.localScale.x * (n.rotationY == 0 ? 1.0f : std::cos(n.rotationY * kDegrees));
    float sy = n.localScale.y;
    return {cs * sx, sn * sx, -sn * sy, cs * sy, n.localPosition.x, n.localPosition.y};
}

struct Rect {
    float x0, y0, x1, y1;
};

Rect LocalRect(const Node& n) {
    float x0 = -n.pivot.x * n.size.x, y0 = -n.pivot.y * n.size.y;
    return {x0, y0, x0 + n.size.x, y0 + n.size.y};
}

// The axis-aligned box around four corners.
Rect Around(const std::array<Vec2, 4>& corners) {
    Rect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        box = {std::min(box.x0, c.x), std::min(box.y0, c.y), std::max(box.x1, c.x), std::max(box.y1, c.y)};
    }
    return box;
}

Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// State inherited down the tree.
struct WalkState {
    Affine transform;
    float groupAlpha = 1;
    int layer = 0;
    bool raycasts = true;  // no CanvasGroup above has blocksRaycasts off
    bool clipped = false;  // a RectClip above: only `clip` shows
    Rect clip{};
    bool slowMotion = false;
};

// What the walk looks for in a component. 0 is "not looked at yet".
enum class Role : std::uint8_t { Unknown, Other, Image, Text, Particles, CanvasGroup, Canvas, RectClip, SlowMotion };

}  // namespace

// Found by a cast once per type, then kept in the component: the walk runs over every node
// each frame something moves.
struct DrawRoles {
    static Role Of(const Component& c) {
        if (c.drawRole_ != 0) return static_cast<Role>(c.drawRole_);
        thread_local std::unordered_map<const std::type_info*, Role> known;
        const std::type_info* type = &typeid(c);
        auto it = known.find(type);
        if (it == known.end()) {
            Role role = dynamic_cast<const Image*>(&c)            ? Role::Image
                        : dynamic_cast<const Text*>(&c)           ? Role::Text
                        : dynamic_cast<const ParticleSystem*>(&c) ? Role::Particles
                        : dynamic_cast<const CanvasGroup*>(&c)    ? Role::CanvasGroup
                        : dynamic_cast<const Canvas*>(&c)         ? Role::Canvas
                        : dynamic_cast<const RectClip*>(&c)       ? Role::RectClip
                        : dynamic_cast<const SlowMotion*>(&c)     ? Role::SlowMotion
                                                                  : Role::Other;
            it = known.emplace(type, role).first;
        }
        const_cast<Component&>(c).drawRole_ = static_cast<std::uint8_t>(it->second);
        return it->second;
    }
};

namespace {

Role RoleOf(const Component& c) { return DrawRoles::Of(c); }

// The first live component of each kind on a node that passes state down, as
// Node::GetComponent finds it; each only when it is enabled.
struct Inherited {
    const CanvasGroup* group = nullptr;
    const Canvas* canvas = nullptr;
    bool clip = false;
    bool slow = false;
};

Inherited InheritedOf(const Node& node) {
    const Component* group = nullptr;
    const Component* canvas = nullptr;
    const Component* clip = nullptr;
    const Component* slow = nullptr;
    for (auto& c : node.Components()) {
        if (c->Destroyed()) continue;
        switch (RoleOf(*c)) {
        case Role::CanvasGroup:
            if (!group) group = c.get();
            break;
        case Role::Canvas:
            if (!canvas) canvas = c.get();
            break;
        case Role::RectClip:
            if (!clip) clip = c.get();
            break;
        case Role::SlowMotion:
            if (!slow) slow = c.get();
            break;
        default: break;
        }
    }
    Inherited in;
    if (group && group->Enabled()) in.group = static_cast<const CanvasGroup*>(group);
    if (canvas && canvas->Enabled()) in.canvas = static_cast<const Canvas*>(canvas);
    in.clip = clip && clip->Enabled();
    in.slow = slow && slow->Enabled();
    return in;
}

// The state under `node`, from the state above it.
void Inherit(WalkState& state, const Node& node, const Inherited& in) {
    state.transform = state.transform.Then(LocalTransform(node));
    if (in.group) {
        state.groupAlpha *= std::clamp(in.group->alpha, 0.0f, 1.0f);
        if (!in.group->blocksRaycasts) state.raycasts = false;
    }
    if (in.canvas && in.canvas->overrideSorting) state.layer = in.canvas->sortingOrder;
    if (in.clip) {
        Rect r = LocalRect(node);
        Rect box = Around({state.transform.Apply({r.x0, r.y0}), state.transform.Apply({r.x1, r.y0}),
                           state.transform.Apply({r.x1, r.y1}), state.transform.Apply({r.x0, r.y1})});
        if (state.clipped) box = Intersect(box, state.clip);
        state.clipped = true;
        state.clip = box;
    }
    if (in.slow) state.slowMotion = true;
}

// Visits every live, active node in tree order with its inherited state.
template <class Visit>
void Walk(const Node& node, WalkState state, Visit& visit) {
    if (node.Destroyed() || !node.ActiveSelf()) return;
    Inherit(state, node, InheritedOf(node));
    visit(node, state);
    for (auto& child : node.Children()) Walk(*child, state, visit);
}

void FillGeometry(DrawItem& item, const Node& node, const WalkState& state) {
    const Affine& m = state.transform;
    Rect r = LocalRect(node);
    item.node = &node;
    item.quad = {m.Apply({r.x0, r.y0}), m.Apply({r.x1, r.y0}), m.Apply({r.x1, r.y1}), m.Apply({r.x0, r.y1})};
    item.axisX = {m.a, m.b};
    item.axisY = {m.c, m.d};
    item.origin = {m.tx, m.ty};
    item.size = node.size;
    item.pivot = node.pivot;
    item.layer = state.layer;
    item.groupAlpha = state.groupAlpha;
    item.clipped = state.clipped;
    item.clip = state.clipped ? std::array<float, 4>{state.clip.x0, state.clip.y0, state.clip.x1, state.clip.y1}
                              : std::array<float, 4>{};
    item.slowMotion = state.slowMotion;
}

// The next slot of `out` for an item of `kind`. A slot that held an item of the same kind
// (mostly the same item, frame after frame) is written over as it stands: Emit and
// FillGeometry set every field that kind has, and the fields of the other kinds are still
// at their defaults. Any other slot is reset, keeping its strings' storage.
DrawItem& NextItem(DrawList& out, std::size_t& count, DrawKind kind) {
    if (count == out.items.size()) {
        ++count;
        DrawItem& item = out.items.emplace_back();
        item.kind = kind;
        return item;
    }
    DrawItem& item = out.items[count++];
    if (item.kind == kind) return item;
    std::string sprite = std::move(item.sprite), text = std::move(item.text);
    sprite.clear();
    text.clear();
    // Made afresh where it lies: assigning a blank item would build it aside and copy it over.
    item.~DrawItem();
    DrawItem* fresh = new (&item) DrawItem;
    fresh->kind = kind;
    fresh->sprite = std::move(sprite);
    fresh->text = std::move(text);
    return *fresh;
}

// Puts the items in layer order, tree order kept within a layer. The items are large: each
// moves at most once, along the cycles of the order, and a list already in order stays.
void SortByLayer(std::vector<DrawItem>& items) {
    auto byLayer = [](const DrawItem& x, const DrawItem& y) { return x.layer < y.layer; };
    if (std::is_sorted(items.begin(), items.end(), byLayer)) return;
    // (layer, place in tree order): distinct keys, so a plain sort is a stable one.
    thread_local std::vector<std::pair<int, std::uint32_t>> order;
    thread_local std::vector<bool> placed;
    order.clear();
    for (std::size_t i = 0; i < items.size(); ++i) order.emplace_back(items[i].layer, static_cast<std::uint32_t>(i));
    std::sort(order.begin(), order.end());
    placed.assign(items.size(), false);
    for (std::size_t start = 0; start < items.size(); ++start) {
        if (placed[start] || order[start].second == start) continue;
        DrawItem held = std::move(items[start]);
        for (std::size_t to = start;;) {
            placed[to] = true;
            std::size_t from = order[to].second;
            if (from == start) {
                items[to] = std::move(held);
                break;
            }
            items[to] = std::move(items[from]);
            to = from;
        }
    }
}

// The next item, placed as `node` is and in its colour.
DrawItem& NewItem(DrawList& out, std::size_t& count, DrawKind kind, Color color, const Node& node, const WalkState& state) {
    DrawItem& item = NextItem(out, count, kind);
    FillGeometry(item, node, state);
    item.color = color;
    item.opacity = state.groupAlpha * std::clamp(color.a, 0.0f, 1.0f);
    return item;
}

// Lists what one enabled component of `node` draws, if anything.
void Emit(DrawList& out, std::size_t& count, const Component& component, Role role, const Node& node,
          const WalkState& state) {
    if (role == Role::Image) {
        auto& image = static_cast<const Image&>(component);
        DrawItem& item = NewItem(out, count, DrawKind::Image, image.color, node, state);
        item.sprite = image.sprite;
        item.fillMethod = image.fillMethod;
        item.fillAmount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        item.preserveAspect = image.preserveAspect;
        item.cornerRadius = image.cornerRadius;
    } else if (role == Role::Text) {
        auto& text = static_cast<const Text&>(component);
        DrawItem& item = NewItem(out, count, DrawKind::Text, text.color, node, state);
        item.text = text.text;
        item.fontSize = text.fontSize;
        item.align = text.align;
        item.verticalAlign = text.verticalAlign;
        item.wrap = text.wrap;
        item.bold = text.bold;
        item.hasOutline = text.hasOutline;
        item.outlineColor = text.outlineColor;
        item.outlineWidth = text.outlineWidth;
    } else if (role == Role::Particles) {
        auto& particles = static_cast<const ParticleSystem&>(component);
        if (!particles.IsPlaying()) return;
        DrawItem& item = NewItem(out, count, DrawKind::Particles, particles.color, node, state);
        item.age = particles.Age();
        item.duration = particles.duration;
        out.animating = true;
    }
}

bool Draws(Role role) { return role == Role::Image || role == Role::Text || role == Role::Particles; }

// What of the tree the draw list reads, as long as the tree keeps its shape
// (Scene::TreeVersion): the live, active nodes with something to draw in their subtree, in
// tree order, each with its parent's place, what it passes down and its enabled components
// that draw. The values drawn (places, colours, texts) are read afresh every time.
struct DrawPlan {
    struct Entry {
        const Node* node = nullptr;
        std::int32_t parent = -1;  // in `entries`; -1 for the root
        Inherited in;
        std::uint32_t drawnBegin = 0, drawnEnd = 0;  // in `drawn`
    };
    struct Drawn {
        const Component* component = nullptr;
        Role role = Role::Other;
    };
    const Scene* scene = nullptr;
    std::uint64_t version = 0;
    std::vector<Entry> entries;
    std::vector<Drawn> drawn;
    std::vector<WalkState> states;  // each entry's, for the list being built

    // Adds `node`'s subtree; false (and nothing added) when it draws nothing.
    bool Add(const Node& node, std::int32_t parent) {
        if (node.Destroyed() || !node.ActiveSelf()) return false;
        const std::size_t index = entries.size(), firstDrawn = drawn.size();
        Entry entry{&node, parent, InheritedOf(node)};
        for (auto& c : node.Components()) {
            if (c->Destroyed() || !c->Enabled()) continue;
            if (Role role = RoleOf(*c); Draws(role)) drawn.push_back({c.get(), role});
        }
        entry.drawnBegin = static_cast<std::uint32_t>(firstDrawn);
        entry.drawnEnd = static_cast<std::uint32_t>(drawn.size());
        entries.push_back(entry);
        bool draws = entry.drawnEnd > entry.drawnBegin;
        for (auto& child : node.Children()) draws = Add(*child, static_cast<std::int32_t>(index)) || draws;
        if (!draws) {
            entries.resize(index);
            drawn.resize(firstDrawn);
        }
        return draws;
    }

    void Make(Scene& s) {
        scene = &s;
        version = s.TreeVersion();
        entries.clear();
        drawn.clear();
        Add(s.Root(), -1);
        states.resize(entries.size());
    }
};

}  // namespace

void BuildDrawList(Scene& scene, DrawList& out) {
    // Tree versions are never reused, not even by another scene at the same address.
    thread_local DrawPlan plan;
    if (plan.scene != &scene || plan.version != scene.TreeVersion()) plan.Make(scene);
    std::size_t count = 0;
    bool layered = false;
    out.animating = false;
    for (std::size_t i = 0; i < plan.entries.size(); ++i) {
        const DrawPlan::Entry& entry = plan.entries[i];
        WalkState& state = plan.states[i];
        state = entry.parent < 0 ? WalkState{} : plan.states[static_cast<std::size_t>(entry.parent)];
        Inherit(state, *entry.node, entry.in);
        const std::size_t before = count;
        for (std::uint32_t d = entry.drawnBegin; d < entry.drawnEnd; ++d) {
            Emit(out, count, *plan.drawn[d].component, plan.drawn[d].role, *entry.node, state);
        }
        if (count != before && state.layer != 0) layered = true;
    }
    out.items.resize(count);
    if (layered) SortByLayer(out.items);
}

namespace {

// The part of an item's rectangle that its clip lets show, in world units.
Rect ShownPart(const DrawItem& item) {
    Rect box = Around(item.quad);
    return item.clipped ? Intersect(box, {item.clip[0], item.clip[1], item.clip[2], item.clip[3]}) : box;
}

// A dimmer drawn after item `i` over all of it that shows (the strip's text runs off the
// screen): a plain, unturned fill, near black and at least half opaque, that leaves the item
// at most half its contrast.
bool Veiled(const DrawList& list, std::size_t i) {
    constexpr float kVeilOpacity = 0.5f, kVeilDark = 0.1f;
    const Rect item = ShownPart(list.items[i]);
    for (std::size_t j = list.items.size(); j-- > i + 1;) {
        const DrawItem& v = list.items[j];
        if (v.kind != DrawKind::Image || v.opacity < kVeilOpacity || !v.sprite.empty()) continue;
        if (v.color.r > kVeilDark || v.color.g > kVeilDark || v.color.b > kVeilDark) continue;
        if (v.axisX.y != 0 || v.axisY.x != 0 || v.fillMethod != FillMethod::None || v.cornerRadius > 0) continue;
        const Rect veil = ShownPart(v);
        if (veil.x0 <= item.x0 && item.x1 <= veil.x1 && veil.y0 <= item.y0 && item.y1 <= veil.y1) return true;
    }
    return false;
}

// The same item drawn the same way, but maybe moved or in another tone (or, with `anyText`,
// showing another text).
bool SameButPlaceAndTone(const DrawItem& a, const DrawItem& b, bool anyText = false) {
    return a.kind == b.kind && a.node == b.node && a.layer == b.layer && a.sprite == b.sprite &&
           a.fillMethod == b.fillMethod && a.preserveAspect == b.preserveAspect && a.cornerRadius == b.cornerRadius &&
           (anyText || a.text == b.text) && a.fontSize == b.fontSize && a.align == b.align && a.verticalAlign == b.verticalAlign &&
           a.wrap == b.wrap && a.bold == b.bold && a.hasOutline == b.hasOutline && a.outlineColor == b.outlineColor &&
           a.outlineWidth == b.outlineWidth && a.age == b.age && a.duration == b.duration &&
           a.slowMotion == b.slowMotion && a.clipped == b.clipped && a.clip == b.clip;
}

// `a == b`, the common case first: most items of a frame are as they were, so their place
// and tone, 25 floats in a row, are compared as bytes at once. Bytes that differ may still be
// equal values (0 and -0): then it is asked as ==. (Equal bytes that are not an equal value, a
// NaN, count as the same: they draw the same.)
bool SameItem(const DrawItem& a, const DrawItem& b) {
    constexpr std::size_t from = offsetof(DrawItem, quad), to = offsetof(DrawItem, color) + sizeof(Color);
    static_assert(to - from == sizeof(DrawItem::quad) + 5 * sizeof(Vec2) + sizeof(int) + 2 * sizeof(float) + sizeof(Color),
                  "the place and tone lie in a row, without padding");
    if (std::memcmp(reinterpret_cast<const char*>(&a) + from, reinterpret_cast<const char*>(&b) + from, to - from) != 0) {
        return a == b;
    }
    // Every other field of DrawItem (a test changes each in turn).
    return a.kind == b.kind && a.node == b.node && a.clipped == b.clipped && a.clip == b.clip &&
           a.slowMotion == b.slowMotion && a.fillMethod == b.fillMethod && a.fillAmount == b.fillAmount &&
           a.preserveAspect == b.preserveAspect && a.cornerRadius == b.cornerRadius && a.fontSize == b.fontSize &&
           a.align == b.align && a.verticalAlign == b.verticalAlign && a.wrap == b.wrap && a.bold == b.bold &&
           a.hasOutline == b.hasOutline && a.outlineColor == b.outlineColor && a.outlineWidth == b.outlineWidth &&
           a.age == b.age && a.duration == b.duration && a.sprite == b.sprite && a.text == b.text;
}

}  // namespace

void FindChanges(const DrawList& shown, const DrawList& next, DrawDiff& out) {
    out.changed.clear();
    out.sameLength = shown.items.size() == next.items.size();
    const std::size_t n = std::min(shown.items.size(), next.items.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!SameItem(shown.items[i], next.items[i])) out.changed.push_back(static_cast<std::uint32_t>(i));
    }
}

void HoldUnseenSteps(const DrawList& shown, DrawList& next, float within) {
    DrawDiff changes;
    FindChanges(shown, next, changes);
    HoldUnseenSteps(shown, next, within, changes);
}

void HoldUnseenSteps(const DrawList& shown, DrawList& next, float within, DrawDiff& changes) {
    if (!changes.sameLength) return;
    constexpr float kTone = 0.5f / 255;  // half a step of 8-bit colour
    std::erase_if(changes.changed, [&](std::uint32_t i) {
        const DrawItem& a = shown.items[i];
        DrawItem& b = next.items[i];
        if (!SameButPlaceAndTone(a, b)) return false;
        bool unseen = true;
        for (std::size_t k = 0; k < a.quad.size() && unseen; ++k) {
            Vec2 d = a.quad[k] - b.quad[k];
            unseen = d.x * d.x + d.y * d.y < within * within;
        }
        auto near = [kTone](float x, float y) { return std::fabs(x - y) < kTone; };
        unseen = unseen && near(a.opacity, b.opacity) && near(a.groupAlpha, b.groupAlpha) && near(a.color.r, b.color.r) &&
                 near(a.color.g, b.color.g) && near(a.color.b, b.color.b) && near(a.color.a, b.color.a) &&
                 near(a.fillAmount, b.fillAmount);
        if (unseen) b = a;
        return unseen;
    });
}

DrawStep LargestStep(const DrawList& from, const DrawList& to) {
    DrawDiff changes;
    FindChanges(from, to, changes);
    return LargestStep(from, to, changes);
}

DrawStep LargestStep(const DrawList& from, const DrawList& to, const DrawDiff& changes) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr DrawStep kNotMotion{kInf, kInf, kInf, kInf};
    if (!changes.sameLength || from.animating || to.animating) return kNotMotion;
    DrawStep step;
    auto tone = [&step](float a, float b) { step.tone = std::max(step.tone, std::fabs(a - b)); };
    // Items alike add neither a move nor a change of tone.
    for (std::uint32_t i : changes.changed) {
        const DrawItem& a = from.items[i];
        const DrawItem& b = to.items[i];
        // A text that reads otherwise (a count, a clock) is a change but no motion.
        if (!SameButPlaceAndTone(a, b, true)) return kNotMotion;
        float& move = !a.slowMotion ? step.move : Veiled(to, i) ? step.veiledSlowMove : step.slowMove;
        for (std::size_t k = 0; k < a.quad.size(); ++k) {
            Vec2 d = a.quad[k] - b.quad[k];
            move = std::max(move, std::sqrt(d.x * d.x + d.y * d.y));
        }
        if (a.slowMotion) continue;
        tone(a.opacity, b.opacity);
        tone(a.groupAlpha, b.groupAlpha);
        tone(a.color.r, b.color.r);
        tone(a.color.g, b.color.g);
        tone(a.color.b, b.color.b);
        tone(a.fillAmount, b.fillAmount);
    }
    if (!std::isfinite(step.move) || !std::isfinite(step.tone) || !std::isfinite(step.slowMove) ||
        !std::isfinite(step.veiledSlowMove)) {
        return kNotMotion;
    }
    return step;
}

DrawList BuildDrawList(Scene& scene) {
    DrawList list;
    BuildDrawList(scene, list);
    return list;
}

namespace {

// The control a press on `target` reaches: the nearest enabled one on the node or above it.
PickResult ControlFor(Node& target) {
    PickResult result;
    result.target = &target;
    for (Node* n = &target; n; n = n->Parent()) {
        for (auto& component : n->Components()) {
            if (component->Destroyed() || !component->Enabled()) continue;
            Component* c = component.get();
            if (auto* button = dynamic_cast<Button*>(c)) {
                if (button->CanPress()) result.button = button;
                return result;
            }
            if (auto* toggle = dynamic_cast<Toggle*>(c)) {
                if (toggle->interactable && toggle->IsActiveAndEnabled()) result.toggle = toggle;
                return result;
            }
            if (auto* input = dynamic_cast<InputField*>(c)) {
                if (input->interactable && input->IsActiveAndEnabled()) result.input = input;
                return result;
            }
        }
    }
    return result;
}

}  // namespace

PickResult Pick(Scene& scene, Vec2 worldPoint) {
    // The topmost hit is the last one in drawing order: the highest layer, then the latest in
    // tree order within it.
    const Node* best = nullptr;
    int bestLayer = 0;
    auto visit = [&](const Node& node, const WalkState& state) {
        if (!state.raycasts) return;
        bool target = false;
        for (auto& component : node.Components()) {
            if (component->Destroyed() || !component->Enabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(component.get()); image && image->raycastTarget) target = true;
            if (auto* text = dynamic_cast<const Text*>(component.get()); text && text->raycastTarget) target = true;
        }
        if (!target || (best && state.layer < bestLayer)) return;
        if (state.clipped && (worldPoint.x < state.clip.x0 || worldPoint.x > state.clip.x1 ||
                              worldPoint.y < state.clip.y0 || worldPoint.y > state.clip.y1)) {
            return;
        }
        Vec2 local;
        if (!state.transform.Invert(worldPoint, local)) return;
        Rect r = LocalRect(node);
        if (local.x < r.x0 || local.x > r.x1 || local.y < r.y0 || local.y > r.y1) return;
        best = &node;
        bestLayer = state.layer;
    };
    Walk(scene.Root(), WalkState{}, visit);
    if (!best) return {};
    return ControlFor(const_cast<Node&>(*best));
}

}  // namespace tk
