/*
 * Shows an install offer's result as impression, click and install rows, and handles its OK and
 * double buttons. ShowRewardPanel fills the rows, brings the panel to the front and plays the
 * opening animation, after which the backdrop appears. OkBtn clears the double flag and hands over
 * to AndroidCallBack::InitReward, while DoubleBtn sets the flag and asks for a rewarded video.
 * BuildInstallRewardPanel makes the nodes and fills the pointers that the methods test before use.
 */
#include "redpacket/InstallRewardPanel.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "app/GameRoot.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/AndroidCallBack.h"
#include "bridge/VideoRequest.h"
#include "platform/core/Format.h"
#include "redpacket/HBAmount.h"
#include "redpacket/RewardPanel.h"
#include "toolkit/Design.h"

namespace gp {

void InstallRewardPanel::Awake() {
    Instance = GetHandle<InstallRewardPanel>();
    if (auto* root = GameRoot::Instance.Get(); root && !txPanel) txPanel = root->tixianPanel;
    if (okBtn) okBtn->AddListener([this] { OkBtn(); });
    if (doubleBtn) doubleBtn->AddListener([this] { DoubleBtn(); });
}

void InstallRewardPanel::ShowRewardPanel(int showCount, int clickCount, int adPrice, int installReward, int amount) {
    AddUpDoubled(showCount, clickCount, amount);
    ShowAdPrice(adPrice);
    const std::string impressions = ShowImpressions(showCount);
    const std::string clicks = clickCount > 0 ? CoinsAsYuan(clickCount) : "0";
    ShowClicks(clickCount, clicks);
    // The install is what the amount holds beyond the impressions and the clicks.
    double rest = amount * 0.01 - plat::text::ParseDouble(impressions, 0) - plat::text::ParseDouble(clicks, 0);
    // The parts are subtracted as parsed back from the row texts, so the three figures on screen
    // agree with each other. An amount of 50 is 0.5 yuan; with impressions at 0.2 and clicks at
    // 0.1, the install row gets 0.2.
    if (install_moneyTxt) install_moneyTxt->text = fmt::format("+{}", Money2(rest));
    if (install_CoinTxt) install_CoinTxt->text = std::to_string(installReward);
    if (install_AllTxt) install_AllTxt->text = BalanceLine();

    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    if (bg) bg->SetActive(false);
    if (GetNode().ChildCount() > 1) {
        // The callback keeps the number of its own showing. If this showing is 1 and OK raises the
        // counter to 2 before the animation ends, the numbers differ and the backdrop stays
        // hidden. The handle covers a panel destroyed in the meantime.
        Tools::OpenPanelAnimator(*GetNode().Child(1), [handle = GetHandle<InstallRewardPanel>(), showing = ++showing_] {
            auto* panel = handle.Get();
            if (panel && panel->showing_ == showing && panel->bg) panel->bg->SetActive(true);
        });
    }
    auto* receiver = AndroidCallBack::Instance.Get();
    if (receiver && receiver->routes.refreshTiXianPanel && txPanel && txPanel->ActiveInHierarchy()) {
        receiver->routes.refreshTiXianPanel();
    }
}

void InstallRewardPanel::OkBtn() {
    T.ButtonSound();
    ++showing_;
    if (auto* receiver = AndroidCallBack::Instance.Get()) {
        // Cleared before InitReward, so that call already runs with the flag false.
        receiver->isDouble = false;
        receiver->InitReward();
    }
    if (bg) bg->SetActive(false);
    if (GetNode().ChildCount() > 1) Tools::ClosePanelAnimator(*GetNode().Child(1));
}

void InstallRewardPanel::DoubleBtn() {
    T.ButtonSound();
    if (auto* receiver = AndroidCallBack::Instance.Get()) receiver->isDouble = true;
    // The answer can arrive after the panel is gone, so the callback holds a handle and not the
    // raw pointer.
    RequestRewardedVideo(2, [handle = GetHandle<InstallRewardPanel>()](const std::string&) {
        auto* panel = handle.Get();
        if (!panel) return;
        if (panel->GetNode().ChildCount() > 1) panel->GetNode().Child(1)->localScale = {0, 0, 0};
        panel->GetNode().SetActive(false);
    });
}

// --- template

namespace {
const tk::Color kGold = tk::Color::Rgb(255, 226, 140);
const tk::Color kDeepRed = tk::Color::Rgb(140, 20, 30);
}  // namespace

tk::Node& BuildInstallRewardPanel(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "InstallRewardPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer + 1);
    auto& panel = root.AddComponent<InstallRewardPanel>();
    // The dimmer is built before the body because the methods above reach the body as Child(1);
    // another child put between them would be animated in its place.
    panel.bg = &ui::Dimmer(root).GetNode();
    auto& bodyImage = ui::Image(root, "body", "ui/panel", {0, 120}, {780, 1000});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 430}, {680, 170});
    ui::Outlined(ui::Label(body, "title", "安装奖励", {0, 440}, 68, kGold, {560, 100}), kDeepRed, 5).bold = true;

    panel.BuildRows(body, 240, 90, -160);
    CoinRow install = AddCoinRow(body, "installRow", "安装奖励", -60);
    panel.install_CoinTxt = install.coins;
    panel.install_moneyTxt = install.money;
    panel.install_AllTxt = install.balance;

    panel.BuildButtons(body, -270, -410);
    return root;
}

}  // namespace gp
