// Scene nodes: a tree of named objects with a transform, a rectangle, an active flag and
// components. Nodes are owned by their parent; destruction is deferred to the end of the
// frame, but handles and lookups treat a destroyed node as gone at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "toolkit/Handle.h"
#include "toolkit/Math.h"

namespace tk {

class Component;
class Scene;

class Node {
public:
    Node(Scene& scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Scene& GetScene() const { return scene_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- hierarchy
    Node* Parent() const { return parent_; }
    // Creates a child at the end of the child list.
    Node& AddChild(std::string name);
    // Moves this node under another parent (keeping its local placement).
    void SetParent(Node& newParent);
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const;
    int SiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Direct child by name, or a relative path "a/b/c"; skips destroyed nodes.
    Node* Find(std::string_view path) const;
    // First live node of that name in this subtree (depth first, this node included).
    Node* FindDeep(std::string_view name, bool activeOnly = false);
    std::string Path() const;

    // --- activity
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- lifetime
    // Marks this node and its subtree destroyed (handles read dead at once); freed at frame end.
    void Destroy();
    bool Destroyed() const { return destroyed_; }
    Handle<Node> GetHandle() { return Handle<Node>(this, life_); }

    // --- transform: local position/scale/rotation relative to the parent.
    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
    float rotationZ = 0;  // degrees, counter-clockwise
    float rotationY = 0;  // degrees, for card flips (draws as a horizontal squeeze)
    // --- rectangle: size in design units and the pivot inside it (0.5, 0.5 = centre).
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // The anchored position is the local position in the parent's rectangle.
    Vec2 AnchoredPosition() const { return localPosition.xy(); }
    void SetAnchoredPosition(Vec2 p) { localPosition.x = p.x; localPosition.y = p.y; }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    // Product of the scales up the tree (no skew: rotation is applied to positions only).
    Vec2 WorldScale() const;
    float WorldRotationZ() const;
    Vec3 LocalToWorld(Vec3 local) const;
    Vec3 WorldToLocal(Vec3 world) const;

    // --- components
    template <class C, class... Args>
    C& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, C>);
        auto owned = std::make_unique<C>(std::forward<Args>(args)...);
        C& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class C>
    C* GetComponent() const {
        for (auto& c : components_) {
            if (auto* typed = dynamic_cast<C*>(c.get()); typed && !ComponentDestroyed(*c)) return typed;
        }
        return nullptr;
    }
    template <class C>
    C* GetComponentInChildren() {
        if (auto* c = GetComponent<C>()) return c;
        for (auto& child : children_) {
            if (child->Destroyed()) continue;
            if (auto* c = child->GetComponentInChildren<C>()) return c;
        }
        return nullptr;
    }
    template <class C>
    C* GetComponentInParent() {
        for (Node* n = this; n; n = n->parent_) {
            if (auto* c = n->GetComponent<C>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    static bool ComponentDestroyed(const Component& c);
    void PropagateActivation(bool becameActive);
    void MarkDestroyed();
    void MarkGone() {
        destroyed_ = true;
        life_->alive = false;
    }
    // Frees destroyed children and components; called by the scene at frame end.
    void Sweep();

    Scene& scene_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;  // as `life_` says, without reaching for it: read on every walk
    std::shared_ptr<Liveness> life_ = std::make_shared<Liveness>();
};

}  // namespace tk
