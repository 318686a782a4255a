/*
 * Explains why a withdrawal cannot be paid and offers a video instead. It keeps no balance of its
 * own: ShowText reads the selected tier, the balance and isStateOne from the live TiXianPanel, so
 * that panel must have updated them first.
 */
#include "wallet/FailurePanel.h"

#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/VideoRequest.h"
#include "toolkit/Design.h"
#include "wallet/TextWrap.h"
#include "wallet/TiXianPanel.h"

namespace gp {

namespace {
constexpr int kRewardVideo = 2;
}

void FailurePanel::Awake() {
    if (closebtn) closebtn->AddListener([this] { GetNode().SetActive(false); });
    // The button the text points to ("直接领现金"): a video whose coins the host pays in.
    if (GoVideo) GoVideo->AddListener([this] {
        GetNode().SetActive(false);
        PlayVideo();
    });
}

void FailurePanel::OnEnable() {
    ShowText();
    // Child 1 is the body, because BuildFailurePanel adds it right after the dimmer. A node
    // inserted between them would be animated in its place.
    if (tk::Node* body = GetNode().Child(1)) Tools::OpenPanelAnimator(*body);
}

void FailurePanel::ShowText() {
    TiXianPanel* panel = TiXianPanel::Instance.Get();
    // Without a withdrawal panel the label keeps its last text.
    if (!panel || !contentTxt) return;
    const NewTxTogItme* tier = panel->Selected();
    // With no tier selected, the first tier's amount stands in.
    const int tierFen = tier ? tier->money : wallet::kTierFen[0];
    SetWrapped(*contentTxt, wallet::ShortfallText(panel->isStateOne, tierFen, panel->BalanceFen()));
}

void FailurePanel::PlayVideo() {
    RequestRewardedVideo(kRewardVideo, [](const std::string&) {});
}

void FailurePanel::Close() {
    Tools::ClosePanel(GetNode(), GetNode().Child(1));
}

tk::Node& BuildFailurePanel(tk::Node& parent) {
    const tk::Color cream = tk::Color::Rgb(255, 236, 170);
    const tk::Color outline = tk::Color::Rgb(150, 60, 20);
    tk::Node& root = ui::Empty(parent, "FailurePanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    auto& panel = root.AddComponent<FailurePanel>();
    ui::Dimmer(root);
    auto& bodyImage = ui::Image(root, "body", "ui/panel", {0, 80}, {820, 680});
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 280}, {680, 170});
    ui::Outlined(ui::Label(body, "title", "余额不足", {0, 290}, 66, cream, {560, 100}), outline, 5).bold = true;
    panel.contentTxt = &ui::Label(body, "contentTxt", "", {0, 40}, 40, tk::Color::Rgb(110, 60, 30), {700, 260});
    panel.GoVideo = &ui::Button(body, "GoVideo", "ui/button_yellow", {0, -220}, {440, 130}, "直接领现金", 50);
    panel.closebtn = &ui::Button(body, "closebtn", "ui/close", {370, 300}, {90, 90});
    // Starts hidden; TiXianPanel activates it on a shortfall, and OnEnable then writes the text.
    root.SetActive(false);
    return root;
}

}  // namespace gp
