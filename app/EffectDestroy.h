// Removes its object a set time after its first frame: the lifetime of a one-off effect.
// Added by the effect spawner (GUIHelper::PlayEffect) with the effect's particle duration.
#pragma once

#include "toolkit/Component.h"

namespace gp {

class EffectDestroy : public tk::Component {
public:
    float delayTime = 0;
    void SetDelayTime(float tdelayTime) { delayTime = tdelayTime; }

protected:
    void Start() override;

private:
    tk::Sequence DestroyAfterDelay();
};

}  // namespace gp
