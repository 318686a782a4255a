/*
 * Builds the notice as a full-size root holding a dimmer and a panel, then hands the panel's
 * button to the root's component, whose Awake makes a tap deactivate that root.
 */
#include "board/LevelNotice.h"

#include "app/UiBuild.h"
#include "toolkit/Design.h"

namespace gp {

void SpecelLevelView::Awake() {
    // Needs btn set beforehand: the builder fills it in only after AddComponent, and while it is
    // null no listener is attached.
    if (btn) btn->AddListener([this] { GetNode().SetActive(false); });
}

tk::Node& BuildSpecelLevelView(tk::Node& parent) {
    const tk::Color titleColor = tk::Color::Rgb(255, 236, 170);
    const tk::Color titleOutline = tk::Color::Rgb(120, 40, 150);
    const tk::Color bodyText = tk::Color::Rgb(110, 60, 30);

    tk::Node& root = ui::Empty(parent, "SpecelLevelView", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    auto& view = root.AddComponent<SpecelLevelView>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 60}, {800, 640});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 270}, {680, 170});
    ui::Outlined(ui::Label(body, "title", "特殊关卡", {0, 280}, 72, titleColor, {560, 100}), titleOutline, 5).bold = true;
    ui::Label(body, "line1", "本关为特殊关卡，星星排成了特别的图案", {0, 110}, 40, bodyText, {740, 70});
    ui::Label(body, "line2", "达到目标分数即可继续闯关", {0, 30}, 40, bodyText, {740, 70});
    view.btn = &ui::Button(body, "btn", "ui/button_yellow", {0, -180}, {360, 130}, "知道了", 50);
    return root;
}

}  // namespace gp
