#include "redpacket/RedPacketParts.h"

#include <fmt/format.h>
#include "redpacket/InstallRewardPanel.h"

#include <spdlog/spdlog.h>

#include "app/GameRoot.h"
#include "app/T.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/AndroidCallBack.h"
#include "platform/core/Format.h"
#include "props/PanelParts.h"
#include "props/VideoRequest.h"
#include "redpacket/HBAmount.h"
#include "redpacket/RewardPanel.h"
#include "toolkit/Design.h"

namespace gp {

void InstallRewardPanel::Awake() {
    Instance = GetHandle<InstallRewardPanel>();
    if (auto* receiver = AndroidCallBack::Instance.Get()) receiver->installRewardPanel = &GetNode();
    if (auto* root = GameRoot::Instance.Get(); root && !txPanel) txPanel = root->tixianPanel;
    if (okBtn) okBtn->AddListener([this] { OkBtn(); });
    if (doubleBtn) doubleBtn->AddListener([this] { DoubleBtn(); });
}

void InstallRewardPanel::ShowRewardPanel(int showCount, int clickCount, int adPrice, int installReward, int amount) {
    auto* receiver = AndroidCallBack::Instance.Get();
    if (receiver) {
        if (receiver->isDouble) {
            showCount += receiver->currentImp;
            clickCount += receiver->currentClick;
            amount += receiver->currentAmount;
        }
        receiver->SaveReward(showCount, clickCount, amount);
    }
    if (adPriceTxt) {
        auto* root = GameRoot::Instance.Get();
        adPriceTxt->GetNode().SetActive(root && root->istest);
        adPriceTxt->text = "广告价值:" + std::to_string(adPrice) + "(测试使用)";
    }
    if (showCoinTxt) showCoinTxt->text = std::to_string(showCount);
    std::string s1 = CoinsAsYuan(showCount);
    if (showMoenyTxt) showMoenyTxt->text = "+" + s1;
    if (moenyTxt) moenyTxt->text = BalanceLine();
    std::string s2 = "0";
    bool clicked = clickCount > 0;
    if (clickObj[0]) clickObj[0]->SetActive(clicked);
    if (clickObj[1]) clickObj[1]->SetActive(!clicked);
    if (clicked) {
        if (clickCoinTxt) clickCoinTxt->text = std::to_string(clickCount);
        s2 = CoinsAsYuan(clickCount);
        if (clickMoneyTxt) clickMoneyTxt->text = "+" + s2;
        if (moneyTxt_Click) moneyTxt_Click->text = BalanceLine();
    }
    double rest = amount * 0.01 - plat::text::ParseDouble(s1, 0) - plat::text::ParseDouble(s2, 0);
    if (install_moneyTxt) install_moneyTxt->text = fmt::format("+{}", Money2(rest));
    if (install_CoinTxt) install_CoinTxt->text = std::to_string(installReward);
    if (install_AllTxt) install_AllTxt->text = BalanceLine();

    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    if (bg) bg->SetActive(false);
    if (GetNode().ChildCount() > 1) {
        Tools::OpenPanelAnimator(*GetNode().Child(1), [handle = GetHandle<InstallRewardPanel>(), showing = ++showing_] {
            auto* panel = handle.Get();
            if (panel && panel->showing_ == showing && panel->bg) panel->bg->SetActive(true);
        });
    }
    if (receiver && receiver->routes.refreshTiXianPanel && txPanel && txPanel->ActiveInHierarchy()) {
        receiver->routes.refreshTiXianPanel();
    }
}

void InstallRewardPanel::OkBtn() {
    T.ButtonSound();
    ++showing_;
    if (auto* receiver = AndroidCallBack::Instance.Get()) {
        receiver->isDouble = false;
        receiver->InitReward();
    }
    if (bg) bg->SetActive(false);
    if (GetNode().ChildCount() > 1) Tools::ClosePanelAnimator(*GetNode().Child(1));
}

void InstallRewardPanel::DoubleBtn() {
    T.ButtonSound();
    if (auto* receiver = AndroidCallBack::Instance.Get()) receiver->isDouble = true;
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
const tk::Color kBody = tk::Color::Rgb(110, 60, 30);

}  // namespace

tk::Node& BuildInstallRewardPanel(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "InstallRewardPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer + 1);
    auto& panel = root.AddComponent<InstallRewardPanel>();
    panel.bg = &ui::Dimmer(root).GetNode();
    auto& bodyImage = ui::Image(root, "body", "ui/panel", {0, 120}, {780, 1000});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 430}, {680, 170});
    ui::Outlined(ui::Label(body, "title", "安装奖励", {0, 440}, 68, kGold, {560, 100}), kDeepRed, 5).bold = true;

    CoinRow show = AddCoinRow(body, "showRow", "观看奖励", 240);
    panel.showCoinTxt = show.coins;
    panel.showMoenyTxt = show.money;
    panel.moenyTxt = show.balance;
    CoinRow click = AddCoinRow(body, "clickRow", "点击奖励", 90);
    panel.clickObj[0] = click.node;
    panel.clickCoinTxt = click.coins;
    panel.clickMoneyTxt = click.money;
    panel.moneyTxt_Click = click.balance;
    panel.clickObj[1] = &ui::Label(body, "noClick", "点击广告可获得更多奖励", {0, 90}, 38, kBody, {660, 60}).GetNode();
    CoinRow install = AddCoinRow(body, "installRow", "安装奖励", -60);
    panel.install_CoinTxt = install.coins;
    panel.install_moneyTxt = install.money;
    panel.install_AllTxt = install.balance;
    panel.adPriceTxt = &ui::Label(body, "adPriceTxt", "", {0, -160}, 32, kBody, {660, 50});
    panel.adPriceTxt->GetNode().SetActive(false);

    panel.doubleBtn = &ui::Button(body, "doubleBtn", "ui/button_green", {0, -270}, {480, 130});
    ui::Image(panel.doubleBtn->GetNode(), "video", "icon/video", {-160, 4}, {70, 70});
    ui::Outlined(ui::Label(panel.doubleBtn->GetNode(), "Text", "再看一次", {40, 4}, 50, tk::Color::White(), {300, 90}),
                 tk::Color::Rgb(20, 100, 40), 3);
    panel.okBtn = &ui::Button(body, "okBtn", "ui/button_yellow", {0, -410}, {400, 120}, "好的", 50);
    return root;
}

}  // namespace gp
