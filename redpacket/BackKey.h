// The back key over the red-packet panels: the host's onBackPressed to the game view
// presses the close control of the topmost open red-packet panel, the same control a player
// would tap (so a close still hidden by its countdown refuses, and a plain red packet pays
// as its close button does). While another panel owns the key (T.panelManger) it does
// nothing here.
#pragma once

#include "toolkit/Component.h"

namespace gp {

class RedPacketBackKey : public tk::Component {
public:
    // True when a red-packet panel took the key.
    bool CloseTopmost();

protected:
    void Awake() override;
};

}  // namespace gp
