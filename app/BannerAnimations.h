// Two banner animations of the game view.
//
// GXGG (the "level passed" badge): each time it is shown it starts from where it was when
// created, at scale 1, grows to 1.3 in 0.3 s, then flies to GXGGOrigin in 0.5 s while
// shrinking to 0.6.
// WMXC (a praise banner): each time it is shown it pulses to 1.2 and back twice in 0.5 s
// steps, settles at scale 1 in 0.5 s and hides itself.
#pragma once

#include "toolkit/Component.h"
#include "toolkit/Math.h"
#include "toolkit/Tween.h"

namespace gp {

class GXGG : public tk::Component {
public:
    tk::Node* GXGGOrigin = nullptr;
    tk::Vec3 GVec{};

protected:
    void Awake() override;
    void OnEnable() override;

private:
    tk::Tween showing_;
};

class WMXC : public tk::Component {
protected:
    void OnEnable() override;

private:
    tk::Tween showing_;
};

}  // namespace gp
