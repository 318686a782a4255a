// The game view's host entry points, a component of their own on the game view's object
// ("StarGameMainView"): the host's "onBackPressed" and "onPause" reach it by that object's
// name, as they reach every component of the object. What they close belongs to other
// panels, which hand their close operation to this component (closeWeiXinPanel,
// closeRedRainPanel, closeExplainPanel) while they exist; until then the message is logged
// and does nothing. Any other panel is closed by the back key as the player would close it.
// It knows no game folder: the panels come to it.
#pragma once

#include <functional>
#include <string>

#include "app/Feature.h"
#include "app/Instance.h"
#include "toolkit/Component.h"

namespace gp {

class GameViewHost : public tk::Component {
public:
    static inline InstanceOf<GameViewHost> Instance;

    // By T.panelManger: 11 closes the WeChat withdrawal panel, 12 the explanation panel;
    // otherwise BackToTheGameScreen.
    void onBackPressed(const std::string& text);
    // Without a panel that claims the key, it presses the close control of what is on top;
    // a panel that cannot be closed yet keeps the key; the bare game screen offers to leave.
    void BackToTheGameScreen();
    // Closes the red-packet rain panel while T.OpenRedRainPanel is set.
    void onPause();

    // Set by the panels they close; empty until those panels exist.
    std::function<void()> closeWeiXinPanel;   // T.panelManger 11
    std::function<void()> closeExplainPanel;  // T.panelManger 12
    std::function<void()> closeRedRainPanel;  // on pause, while T.OpenRedRainPanel

protected:
    void Awake() override;
    // The game screen's coin counter starts at the host's coins; coin results move it on.
    void Start() override;
};

// Puts the entry points on the game view's object while its template is built.
Feature HostEntriesFeature();

}  // namespace gp
