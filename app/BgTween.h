// A rotating decoration (the light behind rewards): from its first frame it turns by −360°
// every `speed` seconds at constant speed, without end, each turn restarting from the start
// angle. With `iswait` it stays hidden for its first second.
#pragma once

#include "toolkit/Component.h"

namespace gp {

class BgTween : public tk::Component {
public:
    float speed = 10;  // seconds per turn
    bool iswait = true;

protected:
    void Start() override;
};

}  // namespace gp
