// Step sequences: C++20 coroutines that wait for time, frames or tweens between steps.
//
//   Sequence Fade(...) {
//       co_await Wait(0.5f);       // resumes on the first frame at which 0.5 s have passed
//       co_await NextFrame();
//       co_await someTween;        // resumes when the tween ends
//       co_await OtherSequence();  // runs a nested sequence to its end
//   }
//
// A sequence is started by its owning component (Component::StartSequence) and runs at once
// up to its first wait. Each sequence keeps its own virtual time: a wait ends at the moment
// it was due, not at the frame that noticed it, so leftover time carries into the next wait.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace tk {

class Scheduler;
struct SequenceRunner;
using SequenceId = std::uint64_t;

class Sequence {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceRunner* runner = nullptr;
        std::coroutine_handle<> continuation;
        Sequence get_return_object() { return Sequence(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(handle_type h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    // co_await a nested sequence: runs it to its end inside the same runner.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

    handle_type Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    handle_type handle_;
};

// --- awaitables

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept;
    void await_resume() const noexcept {}
    mutable SequenceRunner* runner = nullptr;
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

// Waits until a predicate holds, checked once per frame.
struct WaitUntilTrue {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

// Wait(0) means "the next frame"; no wait ends in the frame in which it began.
inline WaitSeconds Wait(float seconds) { return WaitSeconds{seconds}; }
inline WaitFrame NextFrame() { return {}; }
inline WaitUntilTrue WaitUntil(std::function<bool()> predicate) { return WaitUntilTrue{std::move(predicate)}; }

}  // namespace tk
