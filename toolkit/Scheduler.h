// Runs the step sequences of one scene. Each runner holds one top-level sequence, the
// component that owns it and the sequence's virtual time. The scene calls ResumeDue() once
// per frame; tweens wake runners that await them.
//
// Timing rule: a wait of s seconds ends on the first later frame whose time has reached the
// moment it was due (its start plus s), and the next wait starts from that due moment, not
// from the frame, so 0.06 s steps at 60 frames a second land on frames 4, 8 and 11.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/Handle.h"
#include "toolkit/Sequence.h"

namespace tk {

class Component;

struct SequenceRunner {
    enum class WaitKind { None, Time, Frame, Until, External };

    SequenceId id = 0;
    const Component* owner = nullptr;
    std::weak_ptr<Liveness> ownerLife;
    Sequence::handle_type root;
    std::coroutine_handle<> current;  // the innermost suspended coroutine
    WaitKind kind = WaitKind::None;
    double dueTime = 0;
    std::uint64_t waitFrame = 0;  // frame on which the wait began
    std::function<bool()> until;
    double time = 0;  // the sequence's virtual time
    bool finished = false;
    bool stopRequested = false;
    bool running = false;
    class Scheduler* scheduler = nullptr;
};

class Scheduler {
public:
    // Waits within this margin count as done: float seconds (0.3f) must not slip a frame.
    static constexpr double kEpsilon = 1e-5;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceId Start(const Component& owner, std::weak_ptr<Liveness> ownerLife, Sequence sequence);
    void Stop(SequenceId id);
    void StopOwnedBy(const Component* owner);
    bool IsRunning(SequenceId id) const;

    // Frame clock, set by the scene before sequences resume.
    void SetFrame(double now, std::uint64_t frame) {
        previousNow_ = now_;
        now_ = now;
        frame_ = frame;
    }
    double FrameTime() const { return now_; }
    std::uint64_t FrameIndex() const { return frame_; }
    // The time base for anything started now: the running sequence's virtual time inside a
    // sequence, the frame's time elsewhere.
    double Now() const { return current_ ? current_->time : now_; }
    SequenceRunner* Current() const { return current_; }

    void ResumeDue();
    // Wakes a runner waiting on something external (a tween), as of `time`.
    void Wake(SequenceId id, double time);
    std::size_t Count() const;
    // The earliest frame time at which a waiting sequence may go on, so a front end can sleep
    // until then: the current frame time while one waits for a frame or a condition (those
    // look every frame), infinity when none waits on time (tweens wake the rest).
    double NextDueTime() const;

private:
    void Resume(SequenceRunner& runner);
    void Reap();
    SequenceRunner* Find(SequenceId id) const;
    // A wait that ends mid-frame hands its leftover to the next wait, but never more than
    // the current frame: a run of tiny waits advances one step per frame.
    double CarriedTime(double due) const;

    std::vector<std::unique_ptr<SequenceRunner>> runners_;
    SequenceRunner* current_ = nullptr;
    SequenceId nextId_ = 1;
    double now_ = 0;
    double previousNow_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace tk
