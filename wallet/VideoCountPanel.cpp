/*
 * Leads the player through the unlock videos and then sends the withdrawal, with one button for
 * both steps. The button's label is the state: while it differs from kSendNowLabel a press plays a
 * video, and once it matches a press calls TiXianPanel::SendWithdrawal. ShowText writes that
 * label, so it also moves the panel from one step to the next. The count itself is kept by
 * TiXianPanel.
 */
#include "wallet/VideoCountPanel.h"

#include <spdlog/spdlog.h>

#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/VideoRequest.h"
#include "toolkit/Design.h"
#include "wallet/TextWrap.h"
#include "wallet/TiXianPanel.h"
#include "wallet/rules/WithdrawRules.h"

namespace gp {

namespace {
constexpr int kWithdrawVideo = 0;
}

void VideoCountPanel::Awake() {
    if (closeBtn) closeBtn->AddListener([this] { GetNode().SetActive(false); });
    if (PlayBtn) PlayBtn->AddListener([this] { PlayBtnClick(); });
}

void VideoCountPanel::OnEnable() {
    // Child 1 is the body because the builder adds the dimmer first; Close relies on the same
    // order.
    if (tk::Node* body = GetNode().Child(1)) Tools::OpenPanelAnimator(*body);
}

void VideoCountPanel::Open(int number) {
    ShowText(number);
    GetNode().SetActive(true);
}

// Without a buttonLabel the button keeps its text, and with it its current step.
void VideoCountPanel::ShowText(int number) {
    wallet::VideoCountTexts texts = wallet::VideoCountText(number);
    if (contentTxt) SetWrapped(*contentTxt, texts.content);
    if (text && texts.buttonLabel) text->text = *texts.buttonLabel;
}

void VideoCountPanel::PlayBtnClick() {
    if (isClick) return;
    TiXianPanel* panel = TiXianPanel::Instance.Get();
    if (!panel) return;
    // A missing label counts as the video step, so it can never send.
    if (!text || text->text != wallet::kSendNowLabel) {
        // Either panel may be gone when the video ends, so both are looked up again. Any status
        // but "suss" leaves the count unchanged.
        RequestRewardedVideo(kWithdrawVideo, [handle = GetHandle<VideoCountPanel>()](const std::string& status) {
            VideoCountPanel* self = handle.Get();
            TiXianPanel* tx = TiXianPanel::Instance.Get();
            if (!self || !tx || status != "suss") return;
            self->ShowText(tx->AddVideoCount());
        });
        return;
    }
    // The lock holds until the outcome arrives; a send that did not happen frees it.
    isClick = true;
    // If isClickTX is set, a request is still in flight and the lock stays on.
    if (!panel->SendWithdrawal() && !panel->isClickTX) isClick = false;
}

void VideoCountPanel::Close() {
    Tools::ClosePanel(GetNode(), GetNode().Child(1));
}

tk::Node& BuildVideoCountPanel(tk::Node& parent) {
    const tk::Color cream = tk::Color::Rgb(255, 236, 170);
    const tk::Color outline = tk::Color::Rgb(150, 60, 20);
    tk::Node& root = ui::Empty(parent, "VideoCountPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    auto& panel = root.AddComponent<VideoCountPanel>();
    ui::Dimmer(root);
    auto& bodyImage = ui::Image(root, "body", "ui/panel", {0, 80}, {820, 700});
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 290}, {680, 170});
    ui::Outlined(ui::Label(body, "title", "解锁提现", {0, 300}, 66, cream, {560, 100}), outline, 5).bold = true;
    ui::Image(body, "icon", "icon/video", {0, 120}, {150, 150});
    panel.contentTxt = &ui::Label(body, "contentTxt", "", {0, -40}, 40, tk::Color::Rgb(110, 60, 30), {700, 180});
    panel.PlayBtn = &ui::Button(body, "PlayBtn", "ui/button_green", {0, -230}, {460, 130}, "观看视频", 50);
    panel.text = panel.PlayBtn->GetNode().Find("Text") ? panel.PlayBtn->GetNode().Find("Text")->GetComponent<tk::Text>()
                                                        : nullptr;
    panel.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {370, 310}, {90, 90});
    root.SetActive(false);
    return root;
}

}  // namespace gp
