/*
 * Keeps returned nodes for reuse, in one first-in, first-out queue per node name. GetObject takes
 * the oldest copy still alive or instantiates a new one; PutObject sends a node back or destroys
 * it, after a delay while the pool is active. A node must keep its name while it is out, since the
 * return path picks the queue by it.
 */
#include "app/ObjectPool.h"

#include <algorithm>

#include "toolkit/Node.h"

namespace gp {

namespace {
constexpr int kMaxQueued = 10;
}  // namespace

void ObjectPool::Awake() { me = GetHandle<ObjectPool>(); }

void ObjectPool::SetMaxCount(int value) { maxCount_ = std::clamp(value, 0, kMaxQueued); }

void ObjectPool::Preload(const tk::Template& go, const std::string& name, int number) {
    auto& queue = QueueFor(name);
    for (int i = 0; i < number; ++i) {
        tk::Node& copy = GetScene().Instantiate(go, GetNode());
        // PutObject looks the queue up by the node's name, so the copy must carry the name it is
        // requested under.
        copy.SetName(name);
        copy.SetActive(false);
        queue.push_back(copy.GetHandle());
    }
}

tk::Node* ObjectPool::GetObject(const tk::Template& go, const std::string& name, tk::Node& parent,
                                tk::Vec3 worldPosition, float rotationZ, tk::Vec3 localOffset) {
    auto& queue = QueueFor(name);
    while (!queue.empty()) {
        tk::Handle<tk::Node> handle = queue.front();
        queue.pop_front();
        tk::Node* copy = handle.Get();
        // A waiting copy may have been destroyed meanwhile; its handle then reads null and is
        // dropped from the queue.
        if (!copy) continue;
        if (copy->Parent() != &parent) copy->SetParent(parent);
        copy->SetActive(true);
        copy->SetWorldPosition(worldPosition);
        copy->localPosition = copy->localPosition + localOffset;
        return copy;
    }
    tk::Node& copy = GetScene().Instantiate(go, parent);
    copy.SetName(name);
    copy.SetWorldPosition(worldPosition);
    copy.rotationZ = rotationZ;
    return &copy;
}

void ObjectPool::PutObject(tk::Node& go, float t) {
    bool room = static_cast<int>(QueueFor(go.Name()).size()) < maxCount_;
    if (!IsActiveAndEnabled()) {
        // Nothing can wait on an inactive pool: act at once.
        if (room) {
            Queue(go);
        } else {
            go.Destroy();
        }
        return;
    }
    if (room) {
        // The sequence gets a handle, not the reference, since the node may be destroyed during
        // the wait.
        StartSequence(QueueLater(go.GetHandle(), t));
    } else if (t <= 0) {
        go.Destroy();
    } else {
        StartSequence(DestroyLater(go.GetHandle(), t));
    }
}

void ObjectPool::Queue(tk::Node& go) {
    auto& queue = QueueFor(go.Name());
    // Several copies returned within the same delay all found room when they were put;
    // the cap holds when they arrive.
    if (static_cast<int>(queue.size()) >= maxCount_) {
        // With a cap of 10 and 9 waiting, two copies put together both find room; the first to
        // arrive makes 10 and the second ends here.
        go.Destroy();
        return;
    }
    go.SetActive(false);
    queue.push_back(go.GetHandle());
}

tk::Sequence ObjectPool::QueueLater(tk::Handle<tk::Node> go, float t) {
    co_await tk::Wait(t);
    if (tk::Node* node = go.Get()) Queue(*node);
}

tk::Sequence ObjectPool::DestroyLater(tk::Handle<tk::Node> go, float t) {
    co_await tk::Wait(t);
    if (tk::Node* node = go.Get()) node->Destroy();
}

}  // namespace gp
