// Shakes its object for half a second (a fresh random world offset of up to 0.1 per axis
// every 0.1 s), then puts it back where it was. Available to controls of the scene.
#pragma once

#include "toolkit/Component.h"
#include "toolkit/Math.h"

namespace gp {

class Shakeable : public tk::Component {
public:
    void Shake();

private:
    tk::Sequence Shaking();

    tk::SequenceId shaking_ = 0;
    tk::Vec3 rest_{};
};

}  // namespace gp
