// The prop reward panel: shows one prop won elsewhere (the treasure chest fills it with
// GiveProps) and grants it when its button closes the panel. Registered as the template
// "Panel/GetPropsPanel"; whoever shows it makes it.
#pragma once

#include <array>
#include <string>

#include "toolkit/Components.h"

namespace gp {

class GetPropsPanel : public tk::Component {
public:
    // By prop type: 0 reset, 1 colour change, 2 hammer, 3 bomb.
    std::array<std::string, 4> allProps{"icon/reset", "icon/color", "icon/hammer", "icon/bomb"};
    std::array<std::string, 4> allTxts{"重置 x1", "换色 x1", "锤子 x1", "炸弹 x1"};
    tk::Image* img_props = nullptr;
    tk::Text* txt_props = nullptr;
    tk::Button* btn_props = nullptr;
    int propsType = 0;

    void GiveProps(int type);
    void CloseEvent();
    // One of the prop of that type; any other type adds nothing.
    void AcceptEvent(int type);

protected:
    void Awake() override;
};

tk::Node& BuildGetPropsPanel(tk::Node& parent);

}  // namespace gp
