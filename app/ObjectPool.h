// The effect pool: inactive copies of effect templates, queued by object name, so bursts
// that play many times a second are reused instead of rebuilt.
//
// Invariants: a queued copy is inactive and carries the queue's name; a queue never grows
// past maxCount through PutObject (the surplus is destroyed). Queued copies that were
// destroyed elsewhere are skipped when taken. One pool per game, in the scene; the board
// preloads the star bursts and takes and returns them as stars vanish.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "app/Instance.h"
#include "toolkit/Component.h"
#include "toolkit/Handle.h"
#include "toolkit/Math.h"
#include "toolkit/Scene.h"

namespace gp {

class ObjectPool : public tk::Component {
public:
    static inline InstanceOf<ObjectPool> me;

    tk::Node* EffectRoot = nullptr;  // where the scene keeps its effects; the pool does not use it
    std::map<std::string, std::deque<tk::Handle<tk::Node>>> pool;

    int GetMaxCount() const { return maxCount_; }
    // Clamped to 0..10.
    void SetMaxCount(int value);

    // Makes `number` inactive copies of `go` named `name` (under the pool's object) and queues them.
    void Preload(const tk::Template& go, const std::string& name, int number);
    // A queued copy, activated, moved to `worldPosition` and then by `localOffset` locally;
    // when none is queued, a new copy under `parent` at `worldPosition` turned by `rotationZ`
    // degrees (no offset). A queued copy is moved under `parent` as well, so it is drawn at
    // the scale of the place it is used in, whoever preloaded it.
    tk::Node* GetObject(const tk::Template& go, const std::string& name, tk::Node& parent, tk::Vec3 worldPosition,
                        float rotationZ, tk::Vec3 localOffset);
    // After `t` seconds: queued (inactive) while its queue holds fewer than maxCount copies,
    // destroyed otherwise. The queue is measured now and again when the copy arrives.
    void PutObject(tk::Node& go, float t);

protected:
    void Awake() override;

private:
    std::deque<tk::Handle<tk::Node>>& QueueFor(const std::string& name) { return pool[name]; }
    void Queue(tk::Node& go);
    tk::Sequence QueueLater(tk::Handle<tk::Node> go, float t);
    tk::Sequence DestroyLater(tk::Handle<tk::Node> go, float t);

    int maxCount_ = 10;
};

}  // namespace gp
