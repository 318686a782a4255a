/*
 * Shows a prop the player has won and grants it only when the button is pressed. GiveProps keeps
 * the type and fills picture and text; CloseEvent hides the panel and passes the kept type through
 * AcceptEvent to the prop bar. GiveProps has to run before the panel is used, because the initial
 * type 0 is a valid one, the reset.
 */
#include "props/GetPropsPanel.h"

#include <spdlog/spdlog.h>

#include "app/PanelParts.h"
#include "app/UiBuild.h"
#include "props/PropBar.h"
#include "props/PropKind.h"
#include "toolkit/Design.h"

namespace gp {

void GetPropsPanel::Awake() {
    if (btn_props) btn_props->AddListener([this] { CloseEvent(); });
}

// The type is kept even when it is unknown. The old picture and text then remain, but closing
// grants nothing, since AcceptEvent refuses the type too.
void GetPropsPanel::GiveProps(int type) {
    propsType = type;
    if (!PropOfType(type)) {
        spdlog::warn("prop reward panel: no prop of type {}", type);
        return;
    }
    // Type 2 picks "icon/hammer" and its caption. These types start at 0 and have their own order:
    // in DaoJuTipView 2 means the bomb.
    auto index = static_cast<std::size_t>(type);
    if (img_props) img_props->sprite = allProps[index];
    if (txt_props) txt_props->text = allTxts[index];
}

void GetPropsPanel::CloseEvent() {
    GetNode().SetActive(false);
    AcceptEvent(propsType);
}

void GetPropsPanel::AcceptEvent(int type) {
    if (!PropOfType(type)) return;
    if (auto* bar = PropBar::Instance.Get()) bar->GrantProp(type);
}

// --- template

tk::Node& BuildGetPropsPanel(tk::Node& parent) {
    const tk::Color titleColor = tk::Color::Rgb(255, 236, 170);
    const tk::Color titleOutline = tk::Color::Rgb(150, 60, 20);

    tk::Node& root = ui::Empty(parent, "GetPropsPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& view = root.AddComponent<GetPropsPanel>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 160}, {780, 760});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 320}, {680, 170});
    ui::Outlined(ui::Label(body, "title", "恭喜获得", {0, 330}, 72, titleColor, {560, 100}), titleOutline, 5).bold = true;
    ui::Image(body, "glow", "ui/glow", {0, 90}, {380, 380});
    // Picture and caption start empty and are filled by GiveProps.
    view.img_props = &ui::Image(body, "img_props", "", {0, 90}, {220, 220});
    view.txt_props = &ui::Outlined(ui::Label(body, "txt_props", "", {0, -110}, 56, titleColor, {600, 80}), titleOutline, 4);
    view.btn_props = &ui::Button(body, "btn_props", "ui/button_yellow", {0, -260}, {400, 130}, "收下", 52);
    return root;
}

}  // namespace gp
