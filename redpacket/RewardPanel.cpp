/*
 * Shows the coins an ad result earned and lets the player accept them or watch another video for
 * more. ShowRewardPanel fills the rows and remembers the state of the board, and Present brings
 * the panel up. DoubleBtn leaves the panel open for a further result, while OkBtn ends the chain
 * and may reset the board. showing_ numbers the showings, so that a late animation callback can
 * tell it is out of date.
 */
#include "redpacket/RewardPanel.h"

#include <spdlog/spdlog.h>

#include "app/GameBoard.h"
#include "app/GameRoot.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/AndroidCallBack.h"
#include "bridge/VideoRequest.h"
#include "platform/core/Format.h"
#include "redpacket/HBAmount.h"
#include "toolkit/Design.h"

namespace gp {

void RewardPanel::Awake() {
    Instance = GetHandle<RewardPanel>();
    if (auto* root = GameRoot::Instance.Get()) {
        root->rewardPanel = this;
        if (!txPanel) txPanel = root->tixianPanel;
    }
    if (okBtn) okBtn->AddListener([this] { OkBtn(); });
    if (doubleBtn) doubleBtn->AddListener([this] { DoubleBtn(); });
}

void RewardPanel::ShowRewardPanel(int showCount, int clickCount, float, int adPrice, int amount) {
    AddUpDoubled(showCount, clickCount, amount);
    ShowAdPrice(adPrice);
    // This displayed text is parsed back below, so the two rows add up as shown: with an amount of
    // 150 and impressions of 0.90, the clicks get 1.50 - 0.90 = 0.60.
    const std::string impressions = ShowImpressions(showCount);
    // The clicks are what the amount holds beyond the impressions.
    ShowClicks(clickCount, Money2(amount * 0.01 - plat::text::ParseDouble(impressions, 0)));
    auto* board = CurrentBoard();
    boardAtResult_ = board ? board->BoardGeneration() : 0;
    passedAtResult_ = board && board->LevelPassed();
    auto* receiver = AndroidCallBack::Instance.Get();
    // With any other modularType only the texts are filled, and showing the panel is left to other
    // code.
    if (!receiver || receiver->modularType == 0) Show();
}

void RewardPanel::Show() {
    // OnEnable does not run again on an active node, so refilling the open panel, as after a
    // doubling, has to call Present directly.
    if (!GetNode().ActiveSelf()) {
        GetNode().SetActive(true);  // OnEnable presents it
    } else {
        Present();
    }
}

// However it is shown (the turntable shows it by its object when the wheel stops), it opens
// with its animation and then its backdrop.
void RewardPanel::OnEnable() { Present(); }

void RewardPanel::Present() {
    GetNode().SetAsLastSibling();
    if (bg) bg->SetActive(false);
    if (GetNode().ChildCount() > 1) {
        // If OK is pressed during the animation, showing_ has moved on, say from 3 to 4, and the
        // callback of showing 3 leaves the backdrop off.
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
    auto* board = CurrentBoard();
    // A nonzero HbTypes is just cleared and the board stays. Otherwise the reset needs a level
    // already passed at the result and the same board still in play: a result from generation 7
    // does not reset generation 8.
    if (board && board->HbTypes() != 0) {
        board->HbTypes() = 0;
    } else if (board && board->LevelPassed() && passedAtResult_ && board->BoardGeneration() == boardAtResult_) {
        board->SelectReset();
    }
}

void RewardPanel::DoubleBtn() {
    T.ButtonSound();
    // Set before the request, so that AddUpDoubled sums the coin answer with the result before it.
    if (auto* receiver = AndroidCallBack::Instance.Get()) receiver->isDouble = true;
    // The next coin answer refills this panel with the sum; a failed video leaves it as it is.
    RequestRewardedVideo(2, [](const std::string&) { spdlog::debug("reward panel: doubled video watched"); });
}

// --- template

namespace {
const tk::Color kGold = tk::Color::Rgb(255, 226, 140);
const tk::Color kDeepRed = tk::Color::Rgb(140, 20, 30);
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

    panel.BuildRows(body, 180, 0, -110);

    panel.BuildButtons(body, -230, -370);
    return root;
}

}  // namespace gp
