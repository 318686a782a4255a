/*
 * Implements the suspension points of step sequences. Each wait stores its kind and its end
 * condition in the runner and returns control to the scheduler, which later resumes
 * runner->current. That handle must therefore name the innermost coroutine, so it is updated when
 * a nested sequence starts and again when it ends.
 */
#include "toolkit/Sequence.h"

#include <spdlog/spdlog.h>

#include "toolkit/Scheduler.h"

namespace tk {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(handle_type h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        // A nested sequence hands control back to the sequence that awaited it.
        if (promise.runner) promise.runner->current = promise.continuation;
        return promise.continuation;
    }
    // The top-level sequence has ended. The no-op handle makes resume() return to the scheduler,
    // which destroys the suspended frame.
    if (promise.runner) promise.runner->finished = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        spdlog::error("step sequence stopped by an exception: {}", e.what());
    } catch (...) {
        spdlog::error("step sequence stopped by an unknown exception");
    }
    // The runner is shared, so a failure in a nested sequence stops the top-level one too.
    if (runner) runner->stopRequested = true;
}

std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& child = handle_.promise();
    child.runner = parent.promise().runner;
    child.continuation = parent;
    if (child.runner) child.runner->current = handle_;
    // Returning the child's handle starts it at once, without a trip through the scheduler.
    return handle_;
}

bool WaitSeconds::await_ready() const noexcept { return false; }

void WaitSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept {
    SequenceRunner* r = h.promise().runner;
    if (!r) return;
    r->current = h;
    r->waitFrame = r->scheduler->FrameIndex();
    if (seconds <= 0) {
        r->kind = SequenceRunner::WaitKind::Frame;
        return;
    }
    r->kind = SequenceRunner::WaitKind::Time;
    // Counted from virtual time: at 1.50 in a frame at 1.52, a wait of 0.5 is due at 2.00.
    r->dueTime = r->time + static_cast<double>(seconds);
}

void WaitFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept {
    SequenceRunner* r = h.promise().runner;
    if (!r) return;
    r->current = h;
    r->kind = SequenceRunner::WaitKind::Frame;
    r->waitFrame = r->scheduler->FrameIndex();
}

void WaitUntilTrue::await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept {
    SequenceRunner* r = h.promise().runner;
    if (!r) return;
    r->current = h;
    r->kind = SequenceRunner::WaitKind::Until;
    // await_ready has already found the predicate false, so the next check belongs to ResumeDue in
    // a later frame.
    r->until = std::move(predicate);
    r->waitFrame = r->scheduler->FrameIndex();
}

}  // namespace tk
