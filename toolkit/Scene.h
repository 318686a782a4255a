// One scene: the node tree, the frame loop, the step-sequence scheduler, the tween pool and
// message delivery by object name. The clock is injected: whoever drives the scene calls
// Frame(dt) with the frame's duration.
//
// Frame order: pre-frame hooks (queued host messages, finished web requests) → Start of
// newly active components → Update → sequences whose wait is over → tweens → destruction.
#pragma once

#include <cstdint>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Node.h"
#include "toolkit/Scheduler.h"
#include "toolkit/Tween.h"

namespace tk {

class Component;

// A template builds a fresh subtree under `parent` (with its components wired) and returns
// its root. "A copy of the template is made" means calling it through Scene::Instantiate.
using Template = std::function<Node&(Node& parent)>;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The invisible root; top-level objects ("Canvas", "GameRoot", …) are its children.
    Node& Root() { return *root_; }
    Scheduler& Sequences() { return scheduler_; }
    TweenManager& Tweens() { return tweens_; }

    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    std::uint64_t FrameCount() const { return frame_; }
    float DeltaTime() const { return deltaTime_; }
    float timeScale = 1;

    // Runs one frame of `dt` seconds.
    void Frame(double dt);
    // Runs before Start and Update each frame (message queues, web results).
    void AddPreFrameHook(std::function<void()> hook) { preFrame_.push_back(std::move(hook)); }

    // Builds a template with component activation held back until the whole subtree exists,
    // so Awake can find its children.
    Node& Instantiate(const Template& build, Node& parent);

    // First live, active object of that name, depth first from the root.
    Node* FindObject(std::string_view name);
    // A path from the root ("Canvas/StarGameMainView/…"), a bare name, or a path whose
    // segments are each found among the descendants of the previous ("GameOverView/closeBtn").
    Node* FindPath(std::string_view path);
    // The same, reaching inactive objects too when no active one answers (for looking, not
    // pressing).
    Node* FindPathAny(std::string_view path);
    // Calls `method` on the components of the live, active object of that name that declare
    // it. An unknown object or method is logged and returns false.
    bool SendMessage(std::string_view objectName, std::string_view method, const std::string& text);

    // Every frame something visible may have changed; a front end may skip drawing when false.
    bool ConsumeDirty();
    void MarkDirty() { dirty_ = true; }
    // Changes with the tree's shape: a node added, moved, reordered, shown, hidden or
    // destroyed, a component added, enabled, disabled or destroyed. What is derived from the
    // shape alone (which components update, what the draw list visits, in which order) is
    // kept while it stays the same. No two shapes of any two scenes share a version.
    std::uint64_t TreeVersion() const { return treeVersion_; }

    // The earliest scene time at which a frame has work: a waiting sequence falls due, a
    // tween moves (the current time), or a component asked to be woken (Component::WakeIn).
    // Infinity: nothing in the scene needs a frame until something from outside happens.
    double NextWakeTime() const;
    // The next frame comes no later than scene time `time`; requests last until a frame.
    void WakeAt(double time) { wakeAt_ = std::min(wakeAt_, time); }

private:
    Node* FindPath(std::string_view path, bool activeOnly);

    friend class Node;
    friend class Component;

    void Activate(Component& c);
    void Deactivate(Component& c);
    void Attached(Component& c);
    void QueueDestroyed(Node& n) { destroyedNodes_ = true; (void)n; }
    void QueueDestroyedComponent() { destroyedComponents_ = true; }
    void TreeChanged() { treeVersion_ = NewTreeVersion(); }
    static std::uint64_t NewTreeVersion();
    // The components that have per-frame work, in tree order, on the tree as it is now.
    void CollectUpdating();

    Scheduler scheduler_;
    TweenManager tweens_{scheduler_};
    std::unique_ptr<Node> root_;
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    std::uint64_t frame_ = 0;
    int building_ = 0;
    std::vector<Handle<Component>> buildQueue_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Component*> updateList_;
    std::uint64_t treeVersion_ = NewTreeVersion();
    std::uint64_t updateListVersion_ = ~std::uint64_t{0};
    std::uint64_t startsCheckedAt_ = ~std::uint64_t{0};
    std::vector<std::function<void()>> preFrame_;
    bool destroyedNodes_ = false;
    bool destroyedComponents_ = false;
    bool dirty_ = true;
    double wakeAt_ = std::numeric_limits<double>::infinity();
};

}  // namespace tk
