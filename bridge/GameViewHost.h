// The game view's host entry points, a component of their own on the game view's object
// ("StarGameMainView"): the host's "onBackPressed" and "onPause" reach it by that object's
// name, as they reach every component of the object. What they close belongs to other
// panels, which hand this component the question "are you open? then close" while they
// exist (ClaimBackKey, ClaimPause); with no claim that answers yes the message does nothing
// more. Any other panel is
// closed by the back key as the player would close it.
// It knows no game folder: the panels come to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Feature.h"
#include "app/Instance.h"
#include "toolkit/Component.h"

namespace gp {

class GameViewHost : public tk::Component {
public:
    static inline InstanceOf<GameViewHost> Instance;

    // The first claim that takes the key (the WeChat withdrawal panel while it shows) closes
    // its panel; otherwise BackToTheGameScreen.
    void onBackPressed(const std::string& text);
    // Without a panel that claims the key, it presses the close control of what is on top;
    // a panel that cannot be closed yet keeps the key; the bare game screen offers to leave.
    void BackToTheGameScreen();
    // Closes what claimed the pause while it is open (the red-packet rain).
    void onPause();

    // A panel that the back key closes while it says so: `closeIfOpen` closes it and returns
    // true then, and returns false otherwise (also once the panel is gone). Asked in the
    // order claimed.
    void ClaimBackKey(std::function<bool()> closeIfOpen) { backKeyClaims_.push_back(std::move(closeIfOpen)); }
    // The same for the host's pause; every claim is asked.
    void ClaimPause(std::function<bool()> closeIfOpen) { pauseClaims_.push_back(std::move(closeIfOpen)); }

protected:
    void Awake() override;
    // The game screen's coin counter starts at the host's coins; coin results move it on.
    void Start() override;

private:
    std::vector<std::function<bool()>> backKeyClaims_;
    std::vector<std::function<bool()>> pauseClaims_;
};

// Puts the entry points on the game view's object while its template is built.
Feature HostEntriesFeature();

}  // namespace gp
