/*
 * Carries a component through enabling, disabling and destruction, and passes its requests for
 * sequences and wake times to the scene. SetEnabled records the new state before the scene is told
 * to switch the component on or off. Message handlers are kept per method name, and registering a
 * name again replaces the earlier handler.
 */
#include "toolkit/Component.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace tk {

Component::~Component() { MarkGone(); }

Scene& Component::GetScene() const { return node_->GetScene(); }

bool Component::IsActiveAndEnabled() const {
    return !Destroyed() && enabled_ && node_ && node_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_ || Destroyed()) return;
    enabled_ = enabled;
    GetScene().TreeChanged();
    // Under a hidden node the flag is kept for later and nothing is switched now.
    if (!node_->ActiveInHierarchy()) return;
    if (enabled) {
        GetScene().Activate(*this);
    } else {
        GetScene().Deactivate(*this);
    }
}

void Component::Destroy() {
    if (Destroyed()) return;
    // Must precede MarkGone, after which IsActiveAndEnabled is false. OnDestroy below is kept for
    // components that have been awoken.
    if (IsActiveAndEnabled()) GetScene().Deactivate(*this);
    MarkGone();
    GetScene().TreeChanged();
    GetScene().Sequences().StopOwnedBy(this);
    if (awoken_) OnDestroy();
    GetScene().QueueDestroyedComponent();
}

SequenceId Component::StartSequence(Sequence sequence) {
    if (!IsActiveAndEnabled()) {
        // Like an inactive object: nothing runs on it.
        spdlog::warn("sequence not started: '{}' is inactive or destroyed", node_ ? node_->Name() : "?");
        return 0;
    }
    return GetScene().Sequences().Start(*this, life_, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
    if (id != 0) GetScene().Sequences().Stop(id);
}

void Component::StopAllSequences() { GetScene().Sequences().StopOwnedBy(this); }

void Component::WakeIn(double seconds) {
    // A negative delay counts as zero, that is, now.
    if (node_) GetScene().WakeAt(GetScene().Time() + std::max(0.0, seconds));
}

void Component::RegisterMessage(std::string method, MessageHandler handler) {
    handlers_[std::move(method)] = std::move(handler);
}

bool Component::HandleMessage(const std::string& method, const std::string& text) {
    auto it = handlers_.find(method);
    if (it == handlers_.end()) return false;
    // Copy: the handler may re-register itself.
    auto handler = it->second;
    handler(text);
    return true;
}

}  // namespace tk
