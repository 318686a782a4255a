#include "app/Shakeable.h"

#include "app/Game.h"
#include "platform/core/Random.h"
#include "toolkit/Node.h"
#include "toolkit/Scheduler.h"

namespace gp {

namespace {
constexpr int kSteps = 5;  // 0.5 s in all
constexpr float kStepSeconds = 0.1f;
constexpr float kReach = 0.1f;  // world units per axis
}  // namespace

void Shakeable::Shake() {
    // A shake during a shake goes on from the same resting place.
    if (GetScene().Sequences().IsRunning(shaking_)) {
        StopSequence(shaking_);
        GetNode().SetWorldPosition(rest_);
    }
    shaking_ = StartSequence(Shaking());
}

tk::Sequence Shakeable::Shaking() {
    tk::Node& node = GetNode();
    rest_ = node.WorldPosition();
    auto& random = Svc().random;
    for (int step = 0; step < kSteps; ++step) {
        tk::Vec3 offset{random.Range(-kReach, kReach), random.Range(-kReach, kReach), random.Range(-kReach, kReach)};
        node.SetWorldPosition(rest_ + offset);
        co_await tk::Wait(kStepSeconds);
    }
    node.SetWorldPosition(rest_);
}

}  // namespace gp
