#include "redpacket/RedPacketParts.h"

#include <fmt/format.h>
#include "redpacket/RewardPanel.h"

#include <spdlog/spdlog.h>

#include "app/GameRoot.h"
#include "app/T.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "board/StarGameMainView.h"
#include "bridge/AdUtility.h"
#include "bridge/AndroidCallBack.h"
#include "platform/core/Format.h"
#include "props/PanelParts.h"
#include "props/VideoRequest.h"
#include "redpacket/HBAmount.h"
#include "toolkit/Design.h"

namespace gp {

std::string BalanceLine() { return "余额:" + Money2(AdUtility::GetCoinATranCash() / 100.0); }

void RewardPanel::Awake() {
    Instance = GetHandle<RewardPanel>();
    if (auto* root = GameRoot::Instance.Get()) {
        root->rewardPanel = this;
        if (!txPanel) txPanel = root->tixianPanel;
    }
    if (auto* receiver = AndroidCallBack::Instance.Get()) receiver->rewardPanel = &GetNode();
    if (okBtn) okBtn->AddListener([this] { OkBtn(); });
    if (doubleBtn) doubleBtn->AddListener([this] { DoubleBtn(); });
}

void RewardPanel::ShowRewardPanel(int showCount, int clickCount, float, int adPrice, int amount) {
    if (auto* receiver = AndroidCallBack::Instance.Get()) {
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
    std::string s = CoinsAsYuan(showCount);
    if (showMoenyTxt) showMoenyTxt->text = "+" + s;
    if (moenyTxt) moenyTxt->text = BalanceLine();
    bool clicked = clickCount > 0;
    if (clickObj[0]) clickObj[0]->SetActive(clicked);
    if (clickObj[1]) clickObj[1]->SetActive(!clicked);
    if (clicked) {
        if (clickCoinTxt) clickCoinTxt->text = std::to_string(clickCount);
        double impYuan = plat::text::ParseDouble(s, 0);
        if (clickMoneyTxt) clickMoneyTxt->text = fmt::format("+{}", Money2(amount * 0.01 - impYuan));
        if (moneyTxt_Click) moneyTxt_Click->text = BalanceLine();
    }
    auto* view = StarGameMainView::Instance.Get();
    boardAtResult_ = view ? view->BoardGeneration() : 0;
    passedAtResult_ = T.finishLevel;
    auto* receiver = AndroidCallBack::Instance.Get();
    if (!receiver || receiver->modularType == 0) Show();
}

void RewardPanel::Show() {
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    if (bg) bg->SetActive(false);
    if (GetNode().ChildCount() > 1) {
        Tools::OpenPanelAnimator(*GetNode().Child(1), [handle = GetHandle<RewardPanel>(), showing = ++showing_] {
            auto* panel = handle.Get();
            if (panel && panel->showing_ == showing && panel->bg) panel->bg->SetActive(true);
        });
    }
}

void RewardPanel::OkBtn() {
    T.ButtonSound();
    ++showing_;
    if (auto* receiver = AndroidCallBack::Instance.Get()) {
        receiver->isDouble = false;
        receiver->InitReward();
    }
    if (bg) bg->SetActive(false);
    auto finish = [handle = GetHandle<RewardPanel>()] {
        if (auto* panel = handle.Get()) panel->GetNode().SetActive(false);
    };
    if (GetNode().ChildCount() > 1) {
        Tools::ClosePanelAnimator(*GetNode().Child(1), finish);
    } else {
        finish();
    }
    auto* view = StarGameMainView::Instance.Get();
    if (view && view->hbtypes != 0) {
        view->hbtypes = 0;
    } else if (view && T.finishLevel && passedAtResult_ && view->BoardGeneration() == boardAtResult_) {
        view->SelectReset();
    }
}

void RewardPanel::DoubleBtn() {
    T.ButtonSound();
    if (auto* receiver = AndroidCallBack::Instance.Get()) receiver->isDouble = true;
    // The next coin answer refills this panel with the sum; a failed video leaves it as it is.
    RequestRewardedVideo(2, [](const std::string&) { spdlog::debug("reward panel: doubled video watched"); });
}

// --- template

namespace {
const tk::Color kGold = tk::Color::Rgb(255, 226, 140);
const tk::Color kDeepRed = tk::Color::Rgb(140, 20, 30);
const tk::Color kBody = tk::Color::Rgb(110, 60, 30);

}  // namespace

tk::Node& BuildRewardPanel(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "RewardPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer + 1);
    auto& panel = root.AddComponent<RewardPanel>();
    // Child 0: the dim backdrop (bg); child 1: the body the open animation scales.
    panel.bg = &ui::Dimmer(root).GetNode();
    auto& bodyImage = ui::Image(root, "body", "ui/panel", {0, 120}, {780, 900});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 380}, {680, 170});
    ui::Outlined(ui::Label(body, "title", "恭喜获得", {0, 390}, 68, kGold, {560, 100}), kDeepRed, 5).bold = true;

    CoinRow show = AddCoinRow(body, "showRow", "观看奖励", 180);
    panel.showCoinTxt = show.coins;
    panel.showMoenyTxt = show.money;
    panel.moenyTxt = show.balance;
    CoinRow click = AddCoinRow(body, "clickRow", "点击奖励", 0);
    panel.clickObj[0] = click.node;
    panel.clickCoinTxt = click.coins;
    panel.clickMoneyTxt = click.money;
    panel.moneyTxt_Click = click.balance;
    panel.clickObj[1] = &ui::Label(body, "noClick", "点击广告可获得更多奖励", {0, 0}, 38, kBody, {660, 60}).GetNode();
    panel.adPriceTxt = &ui::Label(body, "adPriceTxt", "", {0, -110}, 32, kBody, {660, 50});
    panel.adPriceTxt->GetNode().SetActive(false);

    panel.doubleBtn = &ui::Button(body, "doubleBtn", "ui/button_green", {0, -230}, {480, 130});
    ui::Image(panel.doubleBtn->GetNode(), "video", "icon/video", {-160, 4}, {70, 70});
    ui::Outlined(ui::Label(panel.doubleBtn->GetNode(), "Text", "再看一次", {40, 4}, 50, tk::Color::White(), {300, 90}),
                 tk::Color::Rgb(20, 100, 40), 3);
    panel.okBtn = &ui::Button(body, "okBtn", "ui/button_yellow", {0, -370}, {400, 120}, "好的", 50);
    return root;
}

}  // namespace gp
