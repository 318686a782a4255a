// Making a panel from its template "Panel/<name>": the game view's loader and the back key's
// quit prompt make theirs the same way, beside the game view and above the board.
#pragma once

#include <string_view>

#include "toolkit/Component.h"

namespace tk {
class Node;
}

namespace gp {

// A panel opened or reopened comes to the top of its layer, over the panels opened before it
// (whoever shows it, and however often): it is the last of its siblings to draw.
class RaiseWhenShown : public tk::Component {
protected:
    void OnEnable() override;
};
// Gives `panel` that rule (once).
void RaiseWhenShownOn(tk::Node& panel);

// A panel without a drawing layer of its own gets one at kPanelLayer (app/Layers.h): without
// it, it would draw under a raised star of the board. Either way it comes to the top when shown.
void KeepAboveTheBoard(tk::Node& panel);
// A fresh copy of "Panel/<name>" under `parent`, named `name`; null, logged, when no such
// template is registered.
tk::Node* MakePanel(tk::Node& parent, std::string_view name);

}  // namespace gp
