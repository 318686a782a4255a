// The claim-prop panel: shows the prop just given, under a slowly turning light. It is made
// once by the game view's panel loader (index 8, "LingQuDaoJuView") and shown again later,
// all through T.OpenLQDJPanel, which also adds the prop; closing it grants nothing more.
// The level-pass grant is shown on it.
#pragma once

#include <array>
#include <string>

#include "app/Instance.h"
#include "toolkit/Components.h"
#include "toolkit/Tween.h"

namespace gp {

class LingQuDaoJuView : public tk::Component {
public:
    static inline InstanceOf<LingQuDaoJuView> Instance;

    tk::Button* btn1 = nullptr;  // close
    tk::Image* spriteImg = nullptr;
    tk::Node* lightBG = nullptr;
    // 0 colour change, 1 reset, 2 hammer, 3 bomb.
    std::array<std::string, 4> DJImg{"icon/color", "icon/reset", "icon/hammer", "icon/bomb"};

    void OpenPanel();
    void ClosePanel();
    // A random prop: shown, and one of it added.
    void LoadDJ();
    // Pictures only: colour change, reset, hammer, bomb.
    void LQP1();
    void LQP2();
    void LQP3();
    void LQP4();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int index);

    tk::Tween light_;
};

tk::Node& BuildLingQuDaoJuView(tk::Node& parent);

// Shows the panel (made on first use) and grants one prop of kind `num` (0 a random one,
// 1 colour change, 2 reset, 3 hammer, 4 bomb), the prop even when the panel could not be
// shown. Other folders reach it as T.OpenLQDJPanel or RunOpener("LingQuDaoJuView", num).
void OpenLQDJPanel(int num);

}  // namespace gp
