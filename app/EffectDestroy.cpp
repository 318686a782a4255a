/*
 * Start launches a sequence that waits delayTime and then destroys the node, so set the delay
 * before Start.
 */
#include "app/EffectDestroy.h"

#include "toolkit/Node.h"

namespace gp {

void EffectDestroy::Start() { StartSequence(DestroyAfterDelay()); }

tk::Sequence EffectDestroy::DestroyAfterDelay() {
    co_await tk::Wait(delayTime);
    GetNode().Destroy();
}

}  // namespace gp
