/*
 * Drives coroutines frame by frame. Start takes the frame out of a Sequence and resumes it at
 * once; after that ResumeDue continues sequences whose time, frame or condition wait is over, and
 * Wake continues those waiting on something external. While a sequence runs, current_ points to
 * its runner, so Now() yields that sequence's virtual time and Reap holds back. Stopping only sets
 * a flag; the coroutine frame is destroyed later in Reap. SetFrame must come before ResumeDue,
 * which compares waits with the new frame time and index.
 */
#include "toolkit/Scheduler.h"

#include <algorithm>
#include <limits>

namespace tk {

// Start released each frame from its Sequence, so nothing else destroys it. Destroying the root
// also frees nested sequences, whose Sequence objects live in their parent's frame.
Scheduler::~Scheduler() {
    for (auto& r : runners_) {
        if (r->root) r->root.destroy();
    }
}

// Returns 0 for an empty sequence; real ids start at 1. Called from inside another sequence, the
// new one inherits that sequence's virtual time through Now().
SequenceId Scheduler::Start(const Component& owner, std::weak_ptr<Liveness> ownerLife, Sequence sequence) {
    auto handle = sequence.Release();
    if (!handle) return 0;
    auto runner = std::make_unique<SequenceRunner>();
    runner->id = nextId_++;
    runner->owner = &owner;
    runner->ownerLife = std::move(ownerLife);
    runner->root = handle;
    runner->current = handle;
    runner->time = Now();
    runner->scheduler = this;
    handle.promise().runner = runner.get();
    // The reference outlives growth of runners_, since the vector moves only the pointers.
    SequenceRunner& ref = *runner;
    runners_.push_back(std::move(runner));
    Resume(ref);  // runs at once up to its first wait
    // Copied first, because Reap may free the runner.
    SequenceId id = ref.id;
    if (ref.finished || ref.stopRequested) Reap();
    return id;
}

SequenceRunner* Scheduler::Find(SequenceId id) const {
    for (auto& r : runners_) {
        if (r->id == id) return r.get();
    }
    return nullptr;
}

void Scheduler::Stop(SequenceId id) {
    if (auto* r = Find(id)) {
        // A sequence that stops itself is only flagged here; it runs on to its next suspension and
        // is reaped afterwards.
        r->stopRequested = true;
        if (!r->running) Reap();
    }
}

void Scheduler::StopOwnedBy(const Component* owner) {
    bool any = false;
    for (auto& r : runners_) {
        if (r->owner == owner) {
            r->stopRequested = true;
            any = true;
        }
    }
    if (any) Reap();
}

bool Scheduler::IsRunning(SequenceId id) const {
    auto* r = Find(id);
    return r && !r->finished && !r->stopRequested;
}

std::size_t Scheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(runners_.begin(), runners_.end(), [](auto& r) {
        return !r->finished && !r->stopRequested;
    }));
}

// The margin is taken off so the result agrees with the test in ResumeDue: a wait due at 0.3 may
// go on from 0.29999.
double Scheduler::NextDueTime() const {
    double next = std::numeric_limits<double>::infinity();
    for (auto& r : runners_) {
        if (r->finished || r->stopRequested) continue;
        switch (r->kind) {
            case SequenceRunner::WaitKind::Time: next = std::min(next, r->dueTime - kEpsilon); break;
            case SequenceRunner::WaitKind::Frame:
            case SequenceRunner::WaitKind::Until: return now_;
            case SequenceRunner::WaitKind::None:
            case SequenceRunner::WaitKind::External: break;
        }
    }
    return next;
}

void Scheduler::Resume(SequenceRunner& runner) {
    auto life = runner.ownerLife.lock();
    if (!life || !life->alive) {
        runner.stopRequested = true;
        return;
    }
    // Reset before resuming, because the next wait sets kind during resume(); a later reset would
    // wipe it out.
    runner.kind = SequenceRunner::WaitKind::None;
    // Saved because a running sequence can start another, which makes Resume nest.
    SequenceRunner* outer = current_;
    current_ = &runner;
    runner.running = true;
    runner.current.resume();
    runner.running = false;
    current_ = outer;
}

void Scheduler::ResumeDue() {
    // Index loop: sequences may start others while they run; those are not due this frame.
    for (std::size_t i = 0; i < runners_.size(); ++i) {
        SequenceRunner* r = runners_[i].get();
        if (r->finished || r->stopRequested || r->running) continue;
        // A wait never ends in the frame in which it began.
        if (frame_ <= r->waitFrame) continue;
        bool due = false;
        switch (r->kind) {
            case SequenceRunner::WaitKind::Time:
                if (r->dueTime <= now_ + kEpsilon) {
                    // Continues from the due moment, not from now_, so the lateness of this frame
                    // counts towards the next wait.
                    r->time = CarriedTime(r->dueTime);
                    due = true;
                }
                break;
            case SequenceRunner::WaitKind::Frame:
                r->time = now_;
                due = true;
                break;
            case SequenceRunner::WaitKind::Until:
                if (r->until && r->until()) {
                    r->time = now_;
                    // Cleared before Resume, which may install the predicate of the next wait.
                    r->until = nullptr;
                    due = true;
                }
                break;
            case SequenceRunner::WaitKind::None:
            case SequenceRunner::WaitKind::External:
                break;
        }
        if (due) Resume(*r);
    }
    Reap();
}

double Scheduler::CarriedTime(double due) const { return std::max(due, previousNow_); }

void Scheduler::Wake(SequenceId id, double time) {
    auto* r = Find(id);
    if (!r || r->finished || r->stopRequested || r->kind != SequenceRunner::WaitKind::External) return;
    // Virtual time must not run backwards: a sequence at 2.0 woken by a tween that ended at 1.5
    // stays at 2.0.
    r->time = std::max(r->time, CarriedTime(time));
    Resume(*r);
    if (r->finished || r->stopRequested) Reap();
}

void Scheduler::Reap() {
    if (current_) return;  // never free a frame that is on the call stack
    auto dead = [](const std::unique_ptr<SequenceRunner>& r) {
        return (r->finished || r->stopRequested) && !r->running;
    };
    std::vector<std::unique_ptr<SequenceRunner>> gone;
    for (auto& r : runners_) {
        if (dead(r)) gone.push_back(std::move(r));
    }
    std::erase_if(runners_, [](auto& r) { return r == nullptr; });
    // Destroying a frame runs destructors that may start or stop sequences: do it last.
    for (auto& r : gone) {
        if (r->root) r->root.destroy();
    }
}

}  // namespace tk
