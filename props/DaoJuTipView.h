// The first-use tip of a prop: its name, what it does and its picture, with a button that
// uses the prop at once and a close button. Shown by the prop bar on the first press of each
// prop (once per installation); part of the game view's template, hidden until then.
#pragma once

#include <array>
#include <string>

#include "app/Instance.h"
#include "toolkit/Components.h"

namespace gp {

class DaoJuTipView : public tk::Component {
public:
    static inline InstanceOf<DaoJuTipView> Instance;

    tk::Text* title = nullptr;
    tk::Text* txt = nullptr;
    tk::Image* img = nullptr;
    tk::Button* btn = nullptr;    // use the prop
    tk::Button* close = nullptr;  // only hides
    // Pictures in the order hammer, bomb, reset, colour change.
    std::array<std::string, 4> djImg{"icon/hammer", "icon/bomb", "icon/reset", "icon/color"};
    int daojuID = 0;  // 1 hammer, 2 bomb, 3 reset, 4 colour change

    // Fills the panel for a prop; any other index changes nothing.
    void DaoJuTip(int index);
    void BtnOnClick();
    void ClosePanel();
    void OpenView();

protected:
    void Awake() override;
};

tk::Node& BuildDaoJuTipView(tk::Node& parent);

}  // namespace gp
