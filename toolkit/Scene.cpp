#include "toolkit/Scene.h"

#include <atomic>

#include <spdlog/spdlog.h>

#include "toolkit/Component.h"

namespace tk {

Scene::Scene() : root_(std::make_unique<Node>(*this, "")) {
    updateList_.reserve(4096);
}

std::uint64_t Scene::NewTreeVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

Scene::~Scene() {
    // Sequences may hold handles into the tree; stop them before the tree goes.
    root_.reset();
}

void Scene::Attached(Component& c) {
    if (building_ > 0) {
        buildQueue_.push_back(c.GetHandle());
        return;
    }
    if (c.GetNode().ActiveInHierarchy()) Activate(c);
}

void Scene::Activate(Component& c) {
    if (c.Destroyed()) return;
    if (building_ > 0) {
        buildQueue_.push_back(c.GetHandle());
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (c.Destroyed() || !c.GetNode().ActiveInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_) pendingStart_.push_back(c.GetHandle());
    }
}

void Scene::Deactivate(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    scheduler_.StopOwnedBy(&c);
}

Node& Scene::Instantiate(const Template& build, Node& parent) {
    ++building_;
    Node& made = build(parent);
    if (--building_ == 0) {
        auto queue = std::move(buildQueue_);
        buildQueue_.clear();
        for (auto& h : queue) {
            if (auto* c = h.Get(); c && c->GetNode().ActiveInHierarchy()) Activate(*c);
        }
    }
    TreeChanged();
    MarkDirty();
    return made;
}

void Scene::Frame(double dt) {
    if (dt < 0) dt = 0;
    deltaTime_ = static_cast<float>(dt * timeScale);
    time_ += dt * timeScale;
    unscaledTime_ += dt;
    ++frame_;
    scheduler_.SetFrame(time_, frame_);
    // This frame serves every request; the Updates below restate those that still stand.
    wakeAt_ = std::numeric_limits<double>::infinity();

    for (auto& hook : preFrame_) hook();

    // Start, once, for components that became active since the last frame. Those still
    // waiting are inactive; they can start only after the tree changes.
    if (!pendingStart_.empty() && startsCheckedAt_ != treeVersion_) {
        startsCheckedAt_ = treeVersion_;
        auto starting = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& h : starting) {
            Component* c = h.Get();
            if (!c || c->started_) continue;
            if (!c->IsActiveAndEnabled()) {
                pendingStart_.push_back(h);
                continue;
            }
            c->started_ = true;
            c->Start();
        }
    }

    // Update every started, active component, in tree order. The list is kept while the tree
    // keeps its shape; destruction is deferred to the frame's end, and the sweep changes the
    // shape, so the pointers stay valid. While the shape is the one the list was made from,
    // what it holds is active and enabled; after a change within this frame each is checked.
    if (updateListVersion_ != treeVersion_) CollectUpdating();
    bool idle = false;
    for (Component* c : updateList_) {
        if (!c->started_ || !c->updates_) continue;
        if (updateListVersion_ != treeVersion_ && !c->IsActiveAndEnabled()) continue;
        c->Update(deltaTime_);
        idle = idle || !c->updates_;
    }
    // Those found to have nothing to do each frame leave the list.
    if (idle) std::erase_if(updateList_, [](const Component* c) { return !c->updates_; });

    scheduler_.ResumeDue();
    tweens_.Advance(time_, unscaledTime_);
    if (tweens_.ActiveCount() > 0 || scheduler_.Count() > 0) dirty_ = true;

    if (destroyedNodes_ || destroyedComponents_) {
        destroyedNodes_ = destroyedComponents_ = false;
        root_->Sweep();
        TreeChanged();
    }
}

void Scene::CollectUpdating() {
    updateList_.clear();
    auto collect = [this](auto& self, Node& n) -> void {
        if (!n.ActiveSelf() || n.Destroyed()) return;
        for (auto& c : n.components_) {
            if (c->updates_ && c->enabled_ && !c->Destroyed()) updateList_.push_back(c.get());
        }
        for (auto& child : n.children_) self(self, *child);
    };
    collect(collect, *root_);
    updateListVersion_ = treeVersion_;
}

Node* Scene::FindObject(std::string_view name) { return root_->FindDeep(name, true); }

Node* Scene::FindPath(std::string_view path) { return FindPath(path, true); }

Node* Scene::FindPathAny(std::string_view path) {
    if (Node* active = FindPath(path, true)) return active;
    return FindPath(path, false);
}

Node* Scene::FindPath(std::string_view path, bool activeOnly) {
    if (path.find('/') == std::string_view::npos) return root_->FindDeep(path, activeOnly);
    if (Node* n = root_->Find(path); n && (!activeOnly || n->ActiveInHierarchy())) return n;
    // Otherwise each segment is the first live, active descendant of that name of the
    // previous one ("GameOverView/closeBtn" reaches a button nested in the panel's body).
    Node* current = root_.get();
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Node* next = nullptr;
        for (auto& child : current->children_) {
            if ((next = child->FindDeep(part, activeOnly))) break;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

bool Scene::SendMessage(std::string_view objectName, std::string_view method, const std::string& text) {
    Node* target = FindObject(objectName);
    if (!target) {
        spdlog::warn("message {}.{}: no active object of that name", objectName, method);
        return false;
    }
    bool handled = false;
    std::string m(method);
    // Handlers may add components; walk by index.
    for (std::size_t i = 0; i < target->components_.size(); ++i) {
        Component* c = target->components_[i].get();
        if (c->Destroyed()) continue;
        handled = c->HandleMessage(m, text) || handled;
    }
    if (!handled) spdlog::warn("message {}.{}: the object has no such method", objectName, method);
    return handled;
}

double Scene::NextWakeTime() const {
    if (tweens_.ActiveCount() > 0) return time_;
    return std::min(wakeAt_, scheduler_.NextDueTime());
}

bool Scene::ConsumeDirty() {
    bool d = dirty_;
    dirty_ = false;
    return d;
}

}  // namespace tk
