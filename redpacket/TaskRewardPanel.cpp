/*
 * Shows a coin reward with its worth in yuan and the host's balance, and closes it on OK.
 * BuildTaskRewardPanel makes the nodes and hands them to the component, ShowRewardPanel fills the
 * texts and starts the opening animation, and OkBtn starts the closing one. Both methods raise
 * showing_, which tells a finished opening whether its showing is still the current one.
 */
#include "redpacket/TaskRewardPanel.h"

#include <fmt/format.h>

#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "bridge/AndroidCallBack.h"
#include "platform/core/Format.h"
#include "redpacket/HBAmount.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// Results of this many coins or fewer still show the smallest amount.
constexpr int kSmallest = 100;
}  // namespace

void TaskRewardPanel::Awake() {
    Instance = GetHandle<TaskRewardPanel>();
    if (okBtn) okBtn->AddListener([this] { OkBtn(); });
}

// The second argument is ignored; the balance is read from AdUtility at each showing.
void TaskRewardPanel::ShowRewardPanel(int coinCount, float) {
    // 100 coins or fewer, even zero, read "+0.01", while 101 goes through CoinsAsYuan; coinTxt
    // gets the true count either way.
    if (moneyTxt) moneyTxt->text = fmt::format("+{}", coinCount > kSmallest ? CoinsAsYuan(coinCount) : std::string("0.01"));
    if (coinTxt) coinTxt->text = std::to_string(coinCount);
    // The balance as a plain number (0.3, not 0.30); 15 digits hide a double's binary tail.
    if (contentTxt) {
        contentTxt->text =
            "余额为<color=red>" + plat::text::General(AdUtility::GetCoinATranCash() / 100.0, 15) + "</color>元";
    }
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    if (bg) bg->SetActive(false);
    if (GetNode().ChildCount() > 1) {
        // Only this callback brings the backdrop back. It keeps the number of its own showing:
        // opened as 1 and then closed by OK, showing_ is 2 and the callback does nothing. It
        // captures a handle because the panel may be gone by the time the animation ends.
        Tools::OpenPanelAnimator(*GetNode().Child(1), [handle = GetHandle<TaskRewardPanel>(), showing = ++showing_] {
            auto* panel = handle.Get();
            if (panel && panel->showing_ == showing && panel->bg) panel->bg->SetActive(true);
        });
    }
}

void TaskRewardPanel::OkBtn() {
    T.ButtonSound();
    ++showing_;
    if (bg) bg->SetActive(false);
    if (GetNode().ChildCount() > 1) Tools::ClosePanelAnimator(*GetNode().Child(1));
}

tk::Node& BuildTaskRewardPanel(tk::Node& parent) {
    const tk::Color gold = tk::Color::Rgb(255, 226, 140);
    const tk::Color deepRed = tk::Color::Rgb(140, 20, 30);
    const tk::Color bodyColor = tk::Color::Rgb(110, 60, 30);
    tk::Node& root = ui::Empty(parent, "TaskRewardPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer + 1);
    auto& panel = root.AddComponent<TaskRewardPanel>();
    // Made before the body so that the body is child 1, the node ShowRewardPanel and OkBtn
    // animate.
    panel.bg = &ui::Dimmer(root).GetNode();
    auto& bodyImage = ui::Image(root, "body", "ui/panel", {0, 120}, {760, 760});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 320}, {660, 170});
    ui::Outlined(ui::Label(body, "title", "恭喜获得", {0, 330}, 68, gold, {560, 100}), deepRed, 5).bold = true;
    ui::Image(body, "glow", "ui/glow", {0, 120}, {360, 360});
    ui::Image(body, "coin", "ui/coin", {0, 130}, {150, 150});
    panel.moneyTxt = &ui::Outlined(ui::Label(body, "moneyTxt", "+0.01", {0, 10}, 80, tk::Color::Rgb(220, 40, 40), {500, 100}),
                                   tk::Color::White(), 3);
    panel.coinTxt = &ui::Label(body, "coinTxt", "0", {0, -70}, 40, bodyColor, {500, 60});
    panel.contentTxt = &ui::Label(body, "contentTxt", "", {0, -140}, 40, bodyColor, {660, 60});
    panel.okBtn = &ui::Button(body, "okBtn", "ui/button_yellow", {0, -270}, {400, 120}, "好的", 50);
    return root;
}

}  // namespace gp
