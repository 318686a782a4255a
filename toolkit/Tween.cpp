/*
 * Animates node and component values from a pool of reusable slots. A Tween is an index plus a
 * generation, and Get turns it back into a slot only while that tween is active. Advance works out
 * the elapsed time of each slot, Evaluate sets the value for that time, and Finish ends the tween
 * and recycles the slot. Tweens inside a chain are skipped by Advance and evaluated by their chain
 * on its local time. Completion callbacks and wakes of waiting sequences are queued during Advance
 * and run by FlushCallbacks after the loop.
 */
#include "toolkit/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "toolkit/Components.h"
#include "toolkit/Node.h"
#include "toolkit/Scheduler.h"

namespace tk {

// --- handle

bool Tween::IsActive() const { return manager_ && manager_->Get(*this) != nullptr; }

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = manager_ ? manager_->Get(*this) : nullptr) s->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* s = manager_ ? manager_->Get(*this) : nullptr) {
        // A negative count means endless; zero is treated as a single round.
        s->loops = count == 0 ? 1 : count;
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* s = manager_ ? manager_->Get(*this) : nullptr) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdateIndependent(bool independent) {
    if (auto* s = manager_ ? manager_->Get(*this) : nullptr) {
        if (s->independent != independent) {
            // Keep the same start moment on the other clock.
            double offset = manager_->unscaledNow_ - manager_->now_;
            // With now_ at 10 and unscaledNow_ at 14, a start of 10 becomes 14, so the elapsed
            // time is zero on either clock.
            s->startTime += independent ? offset : -offset;
        }
        s->independent = independent;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* s = manager_ ? manager_->Get(*this) : nullptr) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> callback) {
    if (auto* s = manager_ ? manager_->Get(*this) : nullptr) s->onUpdate = std::move(callback);
    return *this;
}

// Without complete, the target keeps its present value and onComplete is dropped. Waiting
// sequences are woken in both cases, and a handle that is no longer active is ignored.
void Tween::Kill(bool complete) {
    auto* s = manager_ ? manager_->Get(*this) : nullptr;
    if (!s) return;
    if (complete) {
        if (!s->started) manager_->Capture(*s);
        double total = s->loops < 0 ? s->duration : static_cast<double>(s->duration) * s->loops;
        if (s->kind == TweenManager::Kind::Chain) total = s->chainLength * std::max(1, s->loops);
        manager_->Evaluate(index_, total);
    }
    manager_->Finish(index_, complete);
}

void Tween::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
    SequenceRunner* r = h.promise().runner;
    auto* s = manager_ ? manager_->Get(*this) : nullptr;
    if (!r || !s) return;
    r->current = h;
    r->kind = SequenceRunner::WaitKind::External;
    // Keeps the id instead of the runner's address, because the sequence may be stopped and freed
    // before the tween ends; Wake ignores an id it can't find.
    s->waiters.push_back(r->id);
}

// --- chain builder

Chain& Chain::Append(Tween tween) {
    // Delay, duration and loops are read as they stand now, so set them before adding the tween;
    // later changes don't shift the entries that follow.
    Insert(cursor_, tween);
    auto* member = manager_->Get(tween);
    lastStart_ = cursor_;
    if (member) {
        float length = member->kind == TweenManager::Kind::Chain ? member->chainLength
                                                                 : member->duration * std::max(1, member->loops);
        // Appending A (0.5 s) and then B (0.2 s delay, 0.3 s long) starts B at 0.5 and moves the
        // cursor to 1.0.
        cursor_ += member->delay + length;
    }
    return *this;
}

Chain& Chain::Join(Tween tween) {
    Insert(lastStart_, tween);
    if (auto* member = manager_->Get(tween)) {
        float length = member->kind == TweenManager::Kind::Chain ? member->chainLength
                                                                 : member->duration * std::max(1, member->loops);
        // The cursor moves only if the joined tween ends later. If the last start is 0.5 and the
        // cursor 1.0, joining a tween of 0.8 s moves the cursor to 1.3.
        cursor_ = std::max(cursor_, lastStart_ + member->delay + length);
    }
    return *this;
}

Chain& Chain::AppendInterval(float seconds) {
    cursor_ += std::max(0.0f, seconds);
    // A Join after the interval starts at its end, not with the tween before it.
    lastStart_ = cursor_;
    // Extends the length itself, so that a pause at the end of the chain still counts.
    if (auto* self = manager_->Get(self_)) self->chainLength = std::max(self->chainLength, cursor_);
    return *this;
}

Chain& Chain::AppendCallback(std::function<void()> callback) {
    auto* self = manager_->Get(self_);
    if (!self) return *this;
    TweenManager::ChainEntry entry;
    entry.start = cursor_;
    // Evaluate tells callback entries from members by this field being set.
    entry.callback = std::move(callback);
    self->chain.push_back(std::move(entry));
    lastStart_ = cursor_;
    return *this;
}

Chain& Chain::Insert(float at, Tween tween) {
    auto* self = manager_->Get(self_);
    auto* member = manager_->Get(tween);
    // A chain inserted into itself would make Evaluate recurse without end.
    if (!self || !member || member == self) return *this;
    // From here on Advance skips the tween, and the chain's local time replaces its own start
    // time.
    member->inChain = true;
    if (member->loops < 0) member->loops = 1;  // an endless member would never let the chain end
    TweenManager::ChainEntry entry;
    entry.start = at;
    entry.member = tween.index_;
    entry.memberGeneration = tween.generation_;
    float length = member->kind == TweenManager::Kind::Chain ? member->chainLength
                                                             : member->duration * std::max(1, member->loops);
    self->chain.push_back(std::move(entry));
    self->chainLength = std::max(self->chainLength, at + member->delay + length);
    return *this;
}

// --- manager

TweenManager::TweenManager(Scheduler& scheduler) : scheduler_(scheduler) {
    slots_.reserve(512);
    wakes_.reserve(64);
    callbacks_.reserve(64);
}

TweenManager::~TweenManager() = default;

TweenManager::Slot* TweenManager::Get(const Tween& t) {
    if (t.index_ >= slots_.size()) return nullptr;
    Slot& s = slots_[t.index_];
    // The generation exposes stale handles: once slot 3 is recycled, a handle with generation 7 no
    // longer matches the slot's 8.
    return s.used && !s.done && s.generation == t.generation_ ? &s : nullptr;
}

const TweenManager::Slot* TweenManager::Get(const Tween& t) const {
    return const_cast<TweenManager*>(this)->Get(t);
}

Tween TweenManager::Create(Kind kind) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    // Read before the slot is reset, because the count has to survive reuse.
    std::uint32_t generation = s.generation + 1;
    s = Slot{};
    s.generation = generation;
    s.used = true;
    s.kind = kind;
    // Inside a step sequence the tween starts at the sequence's own time.
    double base = scheduler_.Now();
    // If a wait due at 1.50 ends in a frame at 1.51, the tween starts at 1.50 and doesn't lose the
    // 0.01 s.
    s.startTime = base;
    return Tween(this, index, generation);
}

// The start value is not read here but in Capture, at the first evaluation after the delay. A
// tween late in a chain thus begins from wherever earlier steps left the node.
Tween TweenManager::CreateProperty(Prop prop, Node& node, Vec3 to, float duration) {
    Tween t = Create(Kind::Property);
    Slot& s = slots_[t.index_];
    s.prop = prop;
    s.node = node.GetHandle();
    s.hasTarget = true;
    s.to = to;
    s.duration = std::max(0.0f, duration);
    return t;
}

Tween TweenManager::CreateFade(Prop prop, Component& component, Node& node, float to, float duration) {
    Tween t = CreateProperty(prop, node, Vec3{to, 0, 0}, duration);
    Slot& s = slots_[t.index_];
    s.component = &component;
    // The raw pointer serves the typed casts in ReadValue and WriteValue; the handle tells whether
    // the component still exists.
    s.componentHandle = component.GetHandle<Component>();
    return t;
}

Tween TweenManager::MoveLocal(Node& node, Vec3 to, float d) { return CreateProperty(Prop::LocalPos, node, to, d); }
Tween TweenManager::MoveWorld(Node& node, Vec3 to, float d) { return CreateProperty(Prop::WorldPos, node, to, d); }
Tween TweenManager::MoveWorldX(Node& node, float x, float d) { return CreateProperty(Prop::WorldX, node, {x, 0, 0}, d); }
// Single numbers travel in the x field, even a y coordinate. ReadValue and WriteValue rely on the
// same packing.
Tween TweenManager::MoveWorldY(Node& node, float y, float d) { return CreateProperty(Prop::WorldY, node, {y, 0, 0}, d); }
Tween TweenManager::MoveAnchored(Node& node, Vec2 to, float d) {
    return CreateProperty(Prop::Anchored, node, {to.x, to.y, 0}, d);
}
Tween TweenManager::Scale(Node& node, Vec3 to, float d) { return CreateProperty(Prop::Scale, node, to, d); }
Tween TweenManager::RotateZ(Node& node, float deg, float d) { return CreateProperty(Prop::RotZ, node, {deg, 0, 0}, d); }
Tween TweenManager::RotateZBy(Node& node, float deg, float d) {
    return CreateProperty(Prop::RotZBy, node, {deg, 0, 0}, d);
}
Tween TweenManager::RotateY(Node& node, float deg, float d) { return CreateProperty(Prop::RotY, node, {deg, 0, 0}, d); }
Tween TweenManager::Fade(CanvasGroup& g, float to, float d) { return CreateFade(Prop::GroupAlpha, g, g.GetNode(), to, d); }
Tween TweenManager::Fade(Image& i, float to, float d) { return CreateFade(Prop::ImageAlpha, i, i.GetNode(), to, d); }
Tween TweenManager::Fade(Text& t, float to, float d) { return CreateFade(Prop::TextAlpha, t, t.GetNode(), to, d); }
Tween TweenManager::Fill(Image& i, float to, float d) { return CreateFade(Prop::Fill, i, i.GetNode(), to, d); }

Tween TweenManager::Value(float from, float to, float duration, std::function<void(float)> update) {
    Tween t = Create(Kind::Value);
    Slot& s = slots_[t.index_];
    s.from = {from, 0, 0};
    s.to = {to, 0, 0};
    // The start value is given, so Capture has nothing to read.
    s.started = true;
    s.duration = std::max(0.0f, duration);
    s.onUpdate = std::move(update);
    return t;
}

// Changes no value; it is useful for its end, which runs onComplete and wakes waiting sequences.
Tween TweenManager::Delay(float duration) {
    Tween t = Create(Kind::Delay);
    Slot& s = slots_[t.index_];
    s.started = true;
    s.duration = std::max(0.0f, duration);
    s.ease = Ease::Linear;
    return t;
}

Chain TweenManager::MakeChain() {
    Tween t = Create(Kind::Chain);
    slots_[t.index_].started = true;
    return Chain(this, t);
}

void TweenManager::KillTweensOf(const Node& node, bool complete) {
    // The size is read again on each turn, because Kill may run callbacks that create tweens.
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.used && !s.done && s.hasTarget && s.node.Identity() == &node) {
            Tween(this, i, s.generation).Kill(complete);
        }
    }
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.used && !s.done; }));
}

// Gives one entry per active tween, so a node with two tweens appears twice.
std::vector<std::string> TweenManager::ActiveTargets() const {
    std::vector<std::string> targets;
    for (const Slot& s : slots_) {
        if (!s.used || s.done) continue;
        const Node* n = s.node.Get();
        targets.push_back(n ? n->Path() : "(none)");
    }
    return targets;
}

// Tweens without a target count as alive. A fade needs both its node and its component.
bool TweenManager::TargetAlive(const Slot& s) const {
    if (!s.hasTarget) return true;
    if (!s.node.Alive()) return false;
    return s.component == nullptr || s.componentHandle.Alive();
}

Vec3 TweenManager::ReadValue(const Slot& s) const {
    Node* n = s.node.Get();
    if (!n) return {};
    switch (s.prop) {
        case Prop::LocalPos: return n->localPosition;
        case Prop::WorldPos: return n->WorldPosition();
        case Prop::WorldX: return {n->WorldPosition().x, 0, 0};
        case Prop::WorldY: return {n->WorldPosition().y, 0, 0};
        case Prop::Anchored: return {n->localPosition.x, n->localPosition.y, 0};
        case Prop::Scale: return n->localScale;
        case Prop::RotZ:
        case Prop::RotZBy: return {n->rotationZ, 0, 0};
        case Prop::RotY: return {n->rotationY, 0, 0};
        case Prop::GroupAlpha: return {static_cast<CanvasGroup*>(s.component)->alpha, 0, 0};
        case Prop::ImageAlpha: return {static_cast<Image*>(s.component)->color.a, 0, 0};
        case Prop::TextAlpha: return {static_cast<Text*>(s.component)->color.a, 0, 0};
        case Prop::Fill: return {static_cast<Image*>(s.component)->fillAmount, 0, 0};
    }
    return {};
}

void TweenManager::WriteValue(Slot& s, Vec3 v) {
    Node* n = s.node.Get();
    if (!n) return;
    switch (s.prop) {
        case Prop::LocalPos: n->localPosition = v; break;
        case Prop::WorldPos: n->SetWorldPosition(v); break;
        case Prop::WorldX: {
            // Reads the position afresh and replaces one axis, so tweens on x and y can move the
            // same node together.
            Vec3 w = n->WorldPosition();
            w.x = v.x;
            n->SetWorldPosition(w);
            break;
        }
        case Prop::WorldY: {
            Vec3 w = n->WorldPosition();
            w.y = v.x;
            n->SetWorldPosition(w);
            break;
        }
        case Prop::Anchored: n->SetAnchoredPosition({v.x, v.y}); break;
        case Prop::Scale: n->localScale = v; break;
        case Prop::RotZ:
        case Prop::RotZBy: n->rotationZ = v.x; break;
        case Prop::RotY: n->rotationY = v.x; break;
        case Prop::GroupAlpha: static_cast<CanvasGroup*>(s.component)->alpha = v.x; break;
        case Prop::ImageAlpha: static_cast<Image*>(s.component)->color.a = v.x; break;
        case Prop::TextAlpha: static_cast<Text*>(s.component)->color.a = v.x; break;
        case Prop::Fill: static_cast<Image*>(s.component)->fillAmount = v.x; break;
    }
}

void TweenManager::Capture(Slot& s) {
    s.started = true;
    if (s.kind != Kind::Property) return;
    s.from = ReadValue(s);
    // Turns the relative angle into an absolute one: a node at 30 turned by 90 gets 120 as its
    // goal. Changing prop as well keeps the addition from happening twice, and repeated rounds
    // replay 30 to 120 instead of adding up.
    if (s.prop == Prop::RotZBy) s.to = Vec3{s.from.x + s.to.x, 0, 0}, s.prop = Prop::RotZ;
}

void TweenManager::ApplyProgress(Slot& s, float eased) {
    switch (s.kind) {
        case Kind::Property: WriteValue(s, Lerp(s.from, s.to, eased)); break;
        case Kind::Value:
            if (s.onUpdate) s.onUpdate(Lerp(s.from.x, s.to.x, eased));
            break;
        case Kind::Delay:
        case Kind::Chain: break;
    }
}

// Returns true when the tween is over; ending it with Finish is left to the caller. Nested calls
// for chain members ignore the result.
bool TweenManager::Evaluate(std::uint32_t index, double elapsed) {
    Slot* s = &slots_[index];
    elapsed -= s->delay;
    // Nothing is captured or written during the delay, which applies once and not per round.
    if (elapsed < 0) return false;
    // Reports the end so that the slot gets released; Advance then leaves out onComplete.
    if (!TargetAlive(*s)) return true;
    if (!s->started) Capture(*s);

    if (s->kind == Kind::Chain) {
        double length = s->chainLength;
        int loops = s->loops;
        double total = loops < 0 ? std::numeric_limits<double>::infinity() : length * loops;
        bool ended = elapsed + Scheduler::kEpsilon >= total;
        double local = ended ? length : elapsed;
        if (!ended && length > 0) {
            // For a length of 2 and 5 s elapsed, two rounds are complete and the local time is 1.
            int loop = static_cast<int>(std::floor(elapsed / length));
            local = elapsed - loop * length;
            if (loop != s->lastLoop) {
                // Finish the previous round's steps, then start over.
                for (std::size_t e = 0; e < slots_[index].chain.size(); ++e) {
                    auto& entry = slots_[index].chain[e];
                    if (entry.callback) {
                        // A frame may jump past a callback near the end of the round, so it is
                        // queued now. Clearing fired arms it for the next round.
                        if (!entry.fired) callbacks_.push_back(entry.callback);
                        entry.fired = false;
                    } else {
                        Evaluate(entry.member, length - entry.start);
                    }
                }
                slots_[index].lastLoop = loop;
            }
        }
        for (std::size_t e = 0; e < slots_[index].chain.size(); ++e) {
            // Looked up by index on each turn, because an update function run by a nested Evaluate
            // may create tweens and make slots_ grow.
            auto& entry = slots_[index].chain[e];
            if (local + Scheduler::kEpsilon < entry.start) continue;
            if (entry.callback) {
                if (!entry.fired) {
                    // Limits the callback to one call per round, although its start time stays
                    // passed in later frames.
                    entry.fired = true;
                    callbacks_.push_back(entry.callback);
                }
                continue;
            }
            Slot& member = slots_[entry.member];
            // The member may have been killed on its own and its slot given to an unrelated tween.
            if (member.generation != entry.memberGeneration || !member.used) continue;
            // A member that reaches its end is not finished here: its slot must stay in use so a
            // further round can replay it. Finish on the chain releases it.
            Evaluate(entry.member, local - entry.start);
        }
        return ended;
    }

    double duration = s->duration;
    int loops = s->loops;
    double total = loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
    // A duration of zero ends at once, which also keeps the divisions below from dividing by zero.
    if (duration <= 0 || elapsed + Scheduler::kEpsilon >= total) {
        // An even number of yoyo rounds ends where it began: with two, the value goes out and
        // comes back.
        bool reversed = s->loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
        ApplyProgress(*s, reversed ? 0.0f : 1.0f);
        return true;
    }
    int loop = static_cast<int>(std::floor(elapsed / duration));
    float t = static_cast<float>((elapsed - loop * duration) / duration);
    // With a duration of 0.4 and 0.5 s elapsed, round 1 is a quarter done and t becomes 0.75.
    // Flipping before the ease makes the way back retrace the same curve.
    if (s->loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    ApplyProgress(*s, Apply(s->ease, t));
    return false;
}

void TweenManager::Finish(std::uint32_t index, bool runCallback) {
    Slot& s = slots_[index];
    if (!s.used || s.done) return;
    // Set first, so the tween counts as inactive and a repeated Finish returns early.
    s.done = true;
    // A start of 2.0, a delay of 0.5 and two rounds of 0.3 s give 3.1. A waiting sequence
    // continues from that moment even if the frame comes at 3.11.
    double endTime = s.startTime + s.delay +
                     (s.kind == Kind::Chain ? s.chainLength : s.duration) * std::max(1, s.loops);
    // Sequences run on the scaled clock, so an end time on the unscaled clock is converted back.
    if (s.independent) endTime -= unscaledNow_ - now_;
    for (SequenceId id : s.waiters) wakes_.emplace_back(id, endTime);
    if (runCallback && s.onComplete) callbacks_.push_back(std::move(s.onComplete));
    // Members of a chain end with it.
    for (auto& entry : s.chain) {
        if (!entry.callback && entry.member < slots_.size() && slots_[entry.member].generation == entry.memberGeneration) {
            // Passing false leaves out the member's own onComplete, but sequences waiting on the
            // member are still woken.
            Finish(entry.member, false);
        }
    }
    Release(index);
    // Outside Advance the callbacks run at once.
    if (!advancing_) FlushCallbacks();
}

// Clearing the functions frees whatever they captured. The generation is kept, so Create can raise
// it when the slot is used again.
void TweenManager::Release(std::uint32_t index) {
    Slot& s = slots_[index];
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    s.chain.clear();
    s.waiters.clear();
    s.node = {};
    s.component = nullptr;
    s.componentHandle = {};
    s.used = false;
    free_.push_back(index);
}

void TweenManager::FlushCallbacks() {
    // Callbacks may create or kill tweens; take the lists first.
    while (!callbacks_.empty() || !wakes_.empty()) {
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        auto wakes = std::move(wakes_);
        wakes_.clear();
        // Callbacks run before wakes, so a tween's onComplete has done its work when the sequence
        // awaiting that tween goes on. Whatever either of them queues is handled by the next turn
        // of the loop.
        for (auto& cb : callbacks) cb();
        for (auto& [id, time] : wakes) scheduler_.Wake(id, time);
    }
}

void TweenManager::Advance(double now, double unscaledNow) {
    now_ = now;
    unscaledNow_ = unscaledNow;
    advancing_ = true;
    // Slots appended during the loop are left for the next Advance.
    std::size_t count = slots_.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        Slot& s = slots_[i];
        if (!s.used || s.done || s.inChain) continue;
        // Measured from the start rather than summed up per frame, so uneven frames cause no
        // drift.
        double elapsed = (s.independent ? unscaledNow : now) - s.startTime;
        bool alive = TargetAlive(s);
        // The target is tested again because an update function may have destroyed it, and the
        // slot is looked up anew because slots_ may have grown.
        if (Evaluate(i, elapsed)) Finish(i, alive && TargetAlive(slots_[i]));
    }
    // Cleared before the flush, so a tween killed inside a callback delivers its own callbacks and
    // wakes at once.
    advancing_ = false;
    FlushCallbacks();
}

}  // namespace tk
