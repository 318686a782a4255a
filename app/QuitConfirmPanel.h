// "Leave the game?": what the back key opens on the bare game screen. Leaving asks the front
// end (GameOptions::quitApplication); staying closes the panel.
#pragma once

#include "app/Instance.h"
#include "toolkit/Components.h"

namespace gp {

class QuitConfirmPanel : public tk::Component {
public:
    static inline InstanceOf<QuitConfirmPanel> Instance;

    tk::Button* QuitGame = nullptr;
    tk::Button* closeBtn = nullptr;

    void OpenPanel();
    void ClosePanel();

protected:
    void Awake() override;
};

tk::Node& BuildQuitConfirmPanel(tk::Node& parent);

}  // namespace gp
