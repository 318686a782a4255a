// The base of every behaviour attached to a node: lifecycle hooks, owned step sequences
// and named message handlers. The scene calls the hooks; a component never calls its own.
//
// Timing rule for Update: the scene runs Update on every frame it is given, and a front end
// gives none while nothing is due (Scene::NextWakeTime). A component that counts time in
// Update calls WakeIn(s) in each Update while it counts: the next frame comes at the latest
// s seconds of scene time later (earlier when something else happens). A request holds until
// the next frame, whose Updates state it again if it still stands. A countdown asks for the
// moment its shown text changes, not for every frame; a value that moves on every frame (a
// fill, a rolling number) asks WakeIn(0).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "toolkit/Handle.h"
#include "toolkit/Sequence.h"

namespace tk {

class Node;
class Scene;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    Scene& GetScene() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Live, enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool Destroyed() const { return destroyed_; }
    void Destroy();
    template <class C = Component>
    Handle<C> GetHandle() {
        return Handle<C>(static_cast<C*>(this), life_);
    }

    // --- step sequences owned by this component; they stop when it is hidden or destroyed.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    // --- time outside sequences (see the timing rule above)
    void WakeIn(double seconds);

    // --- messages by object name (Scene::SendMessage)
    using MessageHandler = std::function<void(const std::string&)>;
    void RegisterMessage(std::string method, MessageHandler handler);
    bool HandleMessage(const std::string& method, const std::string& text);

protected:
    // Hooks, in the order the scene calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component without per-frame work leaves this as it is: the scene, having called it
    // once, calls it no more.
    virtual void Update(float /*dt*/) { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;
    friend struct DrawRoles;
    void MarkGone() {
        destroyed_ = true;
        life_->alive = false;
    }

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;      // as `life_` says, without reaching for it
    bool updates_ = true;         // Update is overridden, as far as the scene has seen
    std::uint8_t drawRole_ = 0;   // what the draw list takes it for, once it has looked
    std::shared_ptr<Liveness> life_ = std::make_shared<Liveness>();
    std::unordered_map<std::string, MessageHandler> handlers_;
};

}  // namespace tk
