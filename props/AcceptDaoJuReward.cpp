/*
 * Plays a won prop's flight to its button. MoveDaoJu books the prop with PropBar at once, then
 * starts Fly, which animates the picture and finally tells PropBar to count it.
 */
#include "props/AcceptDaoJuReward.h"

#include <spdlog/spdlog.h>

#include "props/PropBar.h"
#include "props/PropKind.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
constexpr float kRest = 1;
constexpr float kFlight = 0.5f;
constexpr float kPop = 0.1f;
constexpr float kPopScale = 1.1f;
}  // namespace

void AcceptDaoJuReward::Awake() {
    Instance = GetHandle<AcceptDaoJuReward>();
    // Each flight leaves the picture moved and shrunk, so its starting place is kept here for Fly
    // to restore.
    if (showDaoju) Origin = showDaoju->localPosition;
}

void AcceptDaoJuReward::MoveDaoJu(int type) {
    // Fly indexes both four-element arrays with the type unchecked, so bad types must stop here.
    if (!PropOfType(type)) {
        spdlog::warn("no prop of type {} to fly in", type);
        return;
    }
    // Paid for now: stored at once, counted on the bar when it lands.
    if (auto* bar = PropBar::Instance.Get()) bar->StorePropAhead(type);
    StartSequence(Fly(type));
}

tk::Sequence AcceptDaoJuReward::Fly(int type) {
    auto& tweens = GetScene().Tweens();
    auto index = static_cast<std::size_t>(type);
    tk::Node* target = moveTargets[index];
    if (showDaoju) {
        tweens.KillTweensOf(*showDaoju);
        showDaoju->SetActive(true);
        showDaoju->localScale = {1, 1, 1};
        showDaoju->localPosition = Origin;
        if (daoju_Img) daoju_Img->sprite = allDaoJu[index];
    }
    co_await tk::Wait(kRest);
    if (showDaoju && target) {
        tk::Tween flight = tweens.MoveWorld(*showDaoju, target->WorldPosition(), kFlight);
        // Shrinks alongside the move, which alone is awaited; both last kFlight.
        tweens.Scale(*showDaoju, 0, kFlight);
        co_await flight;
    }
    if (target) {
        tweens.KillTweensOf(*target);
        co_await tweens.Scale(*target, kPopScale, kPop);
        tweens.Scale(*target, 1, kPop);
    }
    // Missing nodes skip only the animation; the grant still runs.
    if (auto* bar = PropBar::Instance.Get()) bar->GrantProp(type);
}

}  // namespace gp
