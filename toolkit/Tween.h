// Tweens: timed changes of a node's placement, scale, rotation or opacity, or of a plain value,
// with eases, loops, completion callbacks and chains. Tweens live in a pool owned by the scene
// and are advanced once per frame; a `Tween` is a small handle into that pool.
//
// A tween captures its start value when it first runs and is evaluated from its own start
// time, so a tween started inside a step sequence starts at the sequence's virtual time and a
// chained step starts exactly where the previous one ended. A tween whose node is destroyed
// ends silently: no completion callback runs.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/Ease.h"
#include "toolkit/Handle.h"
#include "toolkit/Math.h"
#include "toolkit/Sequence.h"

namespace tk {

class Node;
class Component;
class CanvasGroup;
class Image;
class Text;
class Scheduler;
class TweenManager;

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    // Still running (or waiting for its delay).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    // count < 0 loops without end.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Runs on real frame time, whatever the scene's time scale.
    Tween& SetUpdateIndependent(bool independent = true);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void(float)> callback);
    // Stops the tween; with `complete` it jumps to its end and runs its completion callback.
    void Kill(bool complete = false);

    // co_await in a step sequence: resumes when the tween ends, however it ends.
    bool await_ready() const { return !IsActive(); }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
    void await_resume() const {}

private:
    friend class TweenManager;
    friend class Chain;
    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// One after another (Append), side by side (Join), pauses and callbacks. A chain is itself a
// tween: it can loop (restart) and be awaited.
class Chain {
public:
    Chain(TweenManager* manager, Tween self) : manager_(manager), self_(self) {}
    Chain& Append(Tween tween);
    Chain& Join(Tween tween);
    Chain& AppendInterval(float seconds);
    Chain& AppendCallback(std::function<void()> callback);
    // Runs `tween` from `at` seconds after the chain starts, beside the other steps.
    Chain& Insert(float at, Tween tween);
    Tween AsTween() const { return self_; }
    operator Tween() const { return self_; }
    // Convenience passthroughs.
    Chain& SetLoops(int count) {
        self_.SetLoops(count, LoopType::Restart);
        return *this;
    }
    Chain& OnComplete(std::function<void()> callback) {
        self_.OnComplete(std::move(callback));
        return *this;
    }

private:
    TweenManager* manager_;
    Tween self_;
    float cursor_ = 0;      // where the next Append starts
    float lastStart_ = 0;   // where the last appended step started (for Join)
};

class TweenManager {
public:
    explicit TweenManager(Scheduler& scheduler);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    Tween MoveLocal(Node& node, Vec3 to, float duration);
    Tween MoveWorld(Node& node, Vec3 to, float duration);
    Tween MoveWorldX(Node& node, float x, float duration);
    Tween MoveWorldY(Node& node, float y, float duration);
    Tween MoveAnchored(Node& node, Vec2 to, float duration);
    Tween Scale(Node& node, Vec3 to, float duration);
    Tween Scale(Node& node, float to, float duration) { return Scale(node, Vec3{to, to, to}, duration); }
    // Rotation about z to an absolute angle in degrees (the start angle is captured).
    Tween RotateZ(Node& node, float degrees, float duration);
    // Rotation about z by `degrees` from wherever the node is when the tween starts.
    Tween RotateZBy(Node& node, float degrees, float duration);
    Tween RotateY(Node& node, float degrees, float duration);
    Tween Fade(CanvasGroup& group, float to, float duration);
    Tween Fade(Image& image, float to, float duration);
    Tween Fade(Text& text, float to, float duration);
    Tween Fill(Image& image, float to, float duration);
    // A plain value from `from` to `to`; `update` receives each value.
    Tween Value(float from, float to, float duration, std::function<void(float)> update);
    // Does nothing for `duration` seconds (a timer; completion callback at its end).
    Tween Delay(float duration);
    Chain MakeChain();

    // Kills every tween whose target is `node` (not its children).
    void KillTweensOf(const Node& node, bool complete = false);

    // Advances every tween to the given scaled and unscaled times; wakes awaiting sequences.
    void Advance(double now, double unscaledNow);
    std::size_t ActiveCount() const;
    // The paths of the nodes that running tweens move ("(none)" for a tween without one):
    // what keeps a screen from being still.
    std::vector<std::string> ActiveTargets() const;

private:
    friend class Tween;
    friend class Chain;

    enum class Kind { Property, Value, Delay, Chain };
    enum class Prop { LocalPos, WorldPos, WorldX, WorldY, Anchored, Scale, RotZ, RotZBy, RotY, GroupAlpha, ImageAlpha, TextAlpha, Fill };

    struct ChainEntry {
        float start = 0;
        std::uint32_t member = 0;  // slot index of a member tween, when `callback` is empty
        std::uint32_t memberGeneration = 0;
        std::function<void()> callback;
        bool fired = false;
    };

    struct Slot {
        std::uint32_t generation = 0;
        bool used = false;
        bool inChain = false;
        bool started = false;  // start value captured
        bool done = false;
        Kind kind = Kind::Delay;
        Prop prop = Prop::LocalPos;
        Handle<Node> node;
        Component* component = nullptr;  // read only while componentHandle is alive
        Handle<Component> componentHandle;
        bool hasTarget = false;
        Vec3 from{}, to{};
        float duration = 0;
        float delay = 0;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        bool independent = false;
        double startTime = 0;  // scaled or unscaled, as `independent` says
        std::function<void()> onComplete;
        std::function<void(float)> onUpdate;
        std::vector<ChainEntry> chain;
        float chainLength = 0;
        int lastLoop = 0;
        std::vector<SequenceId> waiters;
    };

    Tween Create(Kind kind);
    Tween CreateProperty(Prop prop, Node& node, Vec3 to, float duration);
    Tween CreateFade(Prop prop, Component& component, Node& node, float to, float duration);
    Slot* Get(const Tween& t);
    const Slot* Get(const Tween& t) const;
    bool TargetAlive(const Slot& s) const;
    Vec3 ReadValue(const Slot& s) const;
    void WriteValue(Slot& s, Vec3 v);
    void Capture(Slot& s);
    // Evaluates a slot `elapsed` seconds after its start; true when it has ended.
    bool Evaluate(std::uint32_t index, double elapsed);
    void ApplyProgress(Slot& s, float eased);
    void Finish(std::uint32_t index, bool runCallback);
    void Release(std::uint32_t index);
    void FlushCallbacks();

    Scheduler& scheduler_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    double now_ = 0;
    double unscaledNow_ = 0;
    bool advancing_ = false;
    std::vector<std::pair<SequenceId, double>> wakes_;  // reused across frames
    std::vector<std::function<void()>> callbacks_;       // reused across frames
};

}  // namespace tk
