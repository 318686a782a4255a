// Launchers that only show other panels: SJHB shows its View; NewAddHbPane's four buttons
// show the box, lucky-draw, welfare and task panels. Each panel they show has a close
// control of its own; nothing hides them here.
#pragma once

#include "app/Instance.h"
#include "toolkit/Components.h"

namespace gp {

class SJHB : public tk::Component {
public:
    tk::Node* View = nullptr;
    void OpenView();
};

class NewAddHbPane : public tk::Component {
public:
    static inline InstanceOf<NewAddHbPane> Instance;

    tk::Button* boxbtn = nullptr;
    tk::Button* luckdrawBtn = nullptr;
    tk::Button* welfareBtn = nullptr;
    tk::Button* taskBtn = nullptr;
    tk::Node* boxPanel = nullptr;
    tk::Node* luckdrawPanel = nullptr;
    tk::Node* welfarePanel = nullptr;
    tk::Node* taskPanel = nullptr;

protected:
    void Awake() override;
};

// The game screen's two entries and what they show.
void BuildRedPacketLaunchers(tk::Node& gameView);

}  // namespace gp
