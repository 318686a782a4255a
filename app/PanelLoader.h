// Making a panel from its template "Panel/<name>": the game screen's loader and the back
// key's quit prompt make theirs the same way, beside the game view and above the board.
//
// GamePanels is the game screen's loader, a component on the game view's object made with
// its template: every folder opens the game screen's panels through it (LoadGamePanel) and
// knows nothing of the board. The numbered panels (app/PanelId.h) take their historical
// object names.
#pragma once

#include <string_view>
#include <vector>

#include "app/Instance.h"
#include "app/PanelId.h"
#include "toolkit/Component.h"
#include "toolkit/Scene.h"

namespace tk {
class Node;
}

namespace gp {

class GamePanels : public tk::Component {
public:
    static inline InstanceOf<GamePanels> Instance;

    // A fresh copy of a numbered panel (each call makes one); null, logged, for no such panel.
    tk::Node* LoadGameView(int i);
    // A fresh copy of "Panel/<name>".
    tk::Node* LoadPanel(std::string_view name);

protected:
    void Awake() override;

private:
    std::vector<tk::Template> panelList_;
};

// The same through the live game screen; null, logged, without one.
tk::Node* LoadGamePanel(PanelId id);
tk::Node* LoadGamePanel(std::string_view name);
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
