/*
 * Plays two banner animations as tween chains started in OnEnable. Each component keeps its chain
 * in showing_ and kills it before building the next.
 */
#include "app/BannerAnimations.h"

#include "toolkit/Scene.h"

namespace gp {

namespace {
constexpr float kGrowScale = 1.3f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kFlySeconds = 0.5f;
constexpr float kFlyScale = 0.6f;

constexpr float kPulseScale = 1.2f;
constexpr float kPulseStep = 0.5f;
constexpr int kPulseSteps = 4;  // out, back, out, back
}  // namespace

// Taken once, before a flight moves the node; read in OnEnable it would be the end of the last
// flight.
void GXGG::Awake() { GVec = GetNode().WorldPosition(); }

void GXGG::OnEnable() {
    tk::Node& node = GetNode();
    auto& tweens = GetScene().Tweens();
    // A showing cut short must not leave its tweens fighting the new one.
    showing_.Kill();
    node.SetWorldPosition(GVec);
    node.localScale = {1, 1, 1};
    auto chain = tweens.MakeChain();
    chain.Append(tweens.Scale(node, kGrowScale, kGrowSeconds));
    if (GXGGOrigin) {
        chain.Append(tweens.MoveWorld(node, GXGGOrigin->WorldPosition(), kFlySeconds));
        chain.Join(tweens.Scale(node, kFlyScale, kFlySeconds));
    } else {
        chain.Append(tweens.Scale(node, kFlyScale, kFlySeconds));
    }
    showing_ = chain;
}

void WMXC::OnEnable() {
    tk::Node& node = GetNode();
    auto& tweens = GetScene().Tweens();
    showing_.Kill();
    auto chain = tweens.MakeChain();
    // Four yoyo steps end at the scale they began with, and the next step brings that to 1 even if
    // a showing cut short left it elsewhere. The banner hides after 4 × 0.5 + 0.5 = 2.5 s.
    chain.Append(tweens.Scale(node, kPulseScale, kPulseStep).SetLoops(kPulseSteps, tk::LoopType::Yoyo))
        .Append(tweens.Scale(node, 1.0f, kPulseStep))
        .AppendCallback([handle = node.GetHandle()] {
            if (tk::Node* n = handle.Get()) n->SetActive(false);
        });
    showing_ = chain;
}

}  // namespace gp
