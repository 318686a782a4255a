/*
 * Keeps the node tree consistent while it is edited, switched on and off, and torn down, and
 * converts positions between local and world space. Edits to the tree's shape end by giving the
 * scene a new tree version, which makes it rebuild its update list. Activity changes walk down the
 * subtree and hand each component to the scene, which runs the enable and disable callbacks.
 * Destroying only marks nodes and components; the memory stays valid until the scene sweeps at the
 * end of a frame, so raw pointers held during a walk survive callbacks.
 */
#include "toolkit/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <spdlog/spdlog.h>

#include "toolkit/Component.h"
#include "toolkit/Scene.h"

namespace tk {

Node::Node(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

// The body runs before the member vectors are freed, so handles to this node already read dead
// while its components and children are torn down. This matters for nodes released with the
// scene's root, which never went through Destroy().
Node::~Node() {
    MarkGone();
    for (auto& c : components_) c->MarkGone();
}

Node& Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(scene_, std::move(name));
    child->parent_ = this;
    Node& ref = *child;
    children_.push_back(std::move(child));
    scene_.TreeChanged();
    scene_.MarkDirty();
    return ref;
}

void Node::SetParent(Node& newParent) {
    if (&newParent == parent_ || !parent_) return;
    // Starts at the new parent itself, so moving a node under itself is refused too. A cycle would
    // make every walk up parent_ endless.
    for (Node* n = &newParent; n; n = n->parent_) {
        if (n == this) {
            spdlog::error("cannot move '{}' under its own descendant", name_);
            return;
        }
    }
    // Must be read before parent_ changes, as the answer depends on the old ancestors.
    bool wasActive = ActiveInHierarchy();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Take ownership out before erasing the slot; erasing it first would free this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && activeSelf_) PropagateActivation(nowActive);
    scene_.TreeChanged();
    scene_.MarkDirty();
}

// Indexes count destroyed children until the sweep removes them.
Node* Node::Child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // With [A, B, C, D], moving B gives [A, C, D, B]; the others keep their order.
    std::rotate(it, it + 1, siblings.end());
    scene_.TreeChanged();
    scene_.MarkDirty();
}

void Node::SetAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::rotate(siblings.begin(), it, it + 1);
    scene_.TreeChanged();
    scene_.MarkDirty();
}

// Takes the first live match for each segment and never backtracks to a later sibling of the same
// name. An empty path returns this node.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : current->children_) {
            if (!c->Destroyed() && c->name_ == part) {
                next = c.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDeep(std::string_view name, bool activeOnly) {
    if (Destroyed()) return nullptr;
    if (activeOnly && !activeSelf_) return nullptr;
    // The flags below the starting node are checked on the way down, but an ancestor of the start
    // may be inactive, hence the full check on a match.
    if (name_ == name && (!activeOnly || ActiveInHierarchy())) return this;
    for (auto& c : children_) {
        if (auto* found = c->FindDeep(name, activeOnly)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    // Stops below the root, whose name is left out: a Panel under a top-level Canvas gives
    // "Canvas/Panel".
    if (!parent_ || !parent_->parent_) return name_;
    return parent_->Path() + "/" + name_;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->activeSelf_) return false;
    }
    return !Destroyed();
}

void Node::SetActive(bool active) {
    if (active == activeSelf_ || Destroyed()) return;
    // Under an inactive parent only the flag is stored; the callbacks run later, when an
    // ancestor's activation reaches this node.
    bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    if (parentActive) PropagateActivation(active);
    scene_.TreeChanged();
    scene_.MarkDirty();
}

// Components are walked by index because a callback may add one and reallocate the vector.
void Node::PropagateActivation(bool becameActive) {
    // Components of this node first, then the children that are themselves active.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.Destroyed()) continue;
        if (becameActive) {
            scene_.Activate(c);
        } else {
            scene_.Deactivate(c);
        }
    }
    // A child's OnEnable may reorder its siblings (a panel raising itself): walk a copy.
    std::vector<Node*> children;
    children.reserve(children_.size());
    for (auto& child : children_) children.push_back(child.get());
    for (Node* child : children) {
        if (child->activeSelf_ && !child->Destroyed()) child->PropagateActivation(becameActive);
    }
}

void Node::Destroy() {
    if (Destroyed()) return;
    // Must come before marking: destroyed components are skipped by the propagation, so they would
    // miss OnDisable.
    if (ActiveInHierarchy()) PropagateActivation(false);
    MarkDestroyed();
    scene_.QueueDestroyed(*this);
    scene_.TreeChanged();
    scene_.MarkDirty();
}

void Node::MarkDestroyed() {
    for (auto& c : components_) {
        if (c->Destroyed()) continue;
        c->MarkGone();
        scene_.Sequences().StopOwnedBy(c.get());
        // A component that never awoke gets no OnDestroy.
        if (c->awoken_) c->OnDestroy();
    }
    MarkGone();
    for (auto& child : children_) {
        if (!child->Destroyed()) child->MarkDestroyed();
    }
}

// Dropping a destroyed child frees its whole subtree, so only the survivors are descended into.
void Node::Sweep() {
    std::erase_if(components_, [](auto& c) { return c->Destroyed(); });
    std::erase_if(children_, [](auto& c) { return c->Destroyed(); });
    for (auto& child : children_) child->Sweep();
}

void Node::Attach(std::unique_ptr<Component> component) {
    // Set before the scene is told, since Attached() asks the component for its node and may run
    // Awake at once.
    component->node_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_.TreeChanged();
    scene_.Attached(ref);
}

// Defined here because the header only forward-declares Component, while its GetComponent template
// needs this test.
bool Node::ComponentDestroyed(const Component& c) { return c.Destroyed(); }

// --- transforms (2-D: z only carries through for the depth offsets effects use)

namespace {
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Each level scales, then rotates, then translates. For a node under an unmoved root at (10, 0),
// scale 2, rotation 90, local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Node::LocalToWorld(Vec3 local) const {
    Vec3 p = local;
    for (const Node* n = this; n; n = n->parent_) {
        p = {p.x * n->localScale.x, p.y * n->localScale.y, p.z * n->localScale.z};
        p = Rotate(p, n->rotationZ);
        p = p + n->localPosition;
    }
    return p;
}

Vec3 Node::WorldToLocal(Vec3 world) const {
    // Undo the chain from the root down.
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    Vec3 p = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node* n = *it;
        p = p - n->localPosition;
        p = Rotate(p, -n->rotationZ);
        // A zero scale cannot be inverted; that axis becomes 0 instead of dividing by zero, so the
        // round trip loses it.
        p = {n->localScale.x != 0 ? p.x / n->localScale.x : 0, n->localScale.y != 0 ? p.y / n->localScale.y : 0,
             n->localScale.z != 0 ? p.z / n->localScale.z : 0};
    }
    return p;
}

// localPosition is expressed in the parent's space, so the conversion starts at the parent, not at
// this node.
Vec3 Node::WorldPosition() const { return parent_ ? parent_->LocalToWorld(localPosition) : localPosition; }

void Node::SetWorldPosition(Vec3 world) {
    localPosition = parent_ ? parent_->WorldToLocal(world) : world;
    scene_.MarkDirty();
}

Vec2 Node::WorldScale() const {
    Vec2 s{1, 1};
    for (const Node* n = this; n; n = n->parent_) {
        s.x *= n->localScale.x;
        s.y *= n->localScale.y;
    }
    return s;
}

// A plain sum that is not wrapped: 350 under 20 gives 370.
float Node::WorldRotationZ() const {
    float r = 0;
    for (const Node* n = this; n; n = n->parent_) r += n->rotationZ;
    return r;
}

}  // namespace tk
