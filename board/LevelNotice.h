// The special-level notice that the game view shows before a special board; its button
// hides it. Part of the game view's template.
#pragma once

#include "toolkit/Components.h"

namespace gp {

class SpecelLevelView : public tk::Component {
public:
    tk::Button* btn = nullptr;

protected:
    void Awake() override;
};

tk::Node& BuildSpecelLevelView(tk::Node& parent);

}  // namespace gp
