// The first-play elimination guide over the board: a hand pointing at a group and a hint.
// It takes no presses but its own button, so the player can clear the group it points at.
// The button hides it (the guide is over for this run); the first points scored make it
// vanish at once. Part of the game view's template.
#pragma once

#include "toolkit/Components.h"
#include "toolkit/Tween.h"

namespace gp {

class DeleteStarGuildView : public tk::Component {
public:
    tk::Button* btn = nullptr;
    tk::Image* shou = nullptr;  // the hand
    bool isnextpanel = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    void Vanish();

    tk::Tween pointing_;
};

tk::Node& BuildDeleteStarGuildView(tk::Node& parent);

}  // namespace gp
