// A feature that lives only in the tests, made the way docs/adding-a-panel.md says: its own
// files (a panel with its template, a stored key, a host route and a board hook) plus one line
// that adds it (AddedFeature, as a feature of the game is one line of game/Assembly.cpp).
#pragma once

#include "app/Feature.h"
#include "app/Instance.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Components.h"

namespace gp::testing {

// Pings the host has sent, stored at each one.
inline constexpr plat::PrefKey<int> kPingCount{"PingCount"};

// "PingPanel": shows the pings; the host's "onPing" to it adds one.
class PingPanel : public tk::Component {
public:
    static inline InstanceOf<PingPanel> Instance;
    tk::Text* count = nullptr;
    void Show();

protected:
    void Awake() override;
};

// The feature: the panel's template, its opener "PingPanel", and the board's moment
// "entered", at which it opens the panel.
Feature PingFeature();

}  // namespace gp::testing
