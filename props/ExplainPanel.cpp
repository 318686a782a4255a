/*
 * Lays out a fixed list of rules in a panel that is shown and hidden rather than rebuilt. Awake
 * publishes the handle through which other code reaches the panel and connects the close button.
 * Switching the node on also brings OnEnable, which reports the card with the current report level
 * when the advertisement switch is on.
 */
#include "props/ExplainPanel.h"

#include <array>
#include <string>

#include "app/T.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "bridge/GameViewHost.h"
#include "toolkit/Design.h"

namespace gp {

void ExplainPanel::Awake() {
    Instance = GetHandle<ExplainPanel>();
    if (closeBtn) closeBtn->AddListener([this] { ClosePanel(); });
}

void ExplainPanel::OnEnable() {
    // The card advertisement of the older gate: off while the host-utility switch is off.
    if (MirvoUtility::isAd) T.Report("QV_ad_card_show,place,userguide,level," + std::to_string(T.reportlevel));
}

void ExplainPanel::OpenPanel() { GetNode().SetActive(true); }

void ExplainPanel::ClosePanel() { GetNode().SetActive(false); }

// --- template

tk::Node& BuildExplainPanel(tk::Node& parent) {
    const tk::Color titleColor = tk::Color::Rgb(255, 236, 170);
    const tk::Color titleOutline = tk::Color::Rgb(150, 60, 20);
    const tk::Color bodyText = tk::Color::Rgb(110, 60, 30);
    // The numbering and the figures 20 and 2000 are plain text, so a reordered list or a changed
    // bonus has to be edited here by hand.
    constexpr std::array<const char*, 6> rules{
        "1. 点击两个或以上相连的同色星星即可消除",
        "2. 一次消除的星星越多，得分越高",
        "3. 总分达到本关目标分数即可过关",
        "4. 无法继续消除时本关结束",
        "5. 剩余星星少于20个有奖励，最高2000分",
        "6. 锤子、炸弹、换色和重置道具帮你冲关",
    };

    tk::Node& root = ui::Empty(parent, "ExplainPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    auto& panel = root.AddComponent<ExplainPanel>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 0}, {900, 1100});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 500}, {720, 180});
    ui::Outlined(ui::Label(body, "title", "游戏规则", {0, 510}, 72, titleColor, {560, 100}), titleOutline, 5).bold = true;
    // Rows are 100 high and 120 apart: rule 1 sits at 330 and rule 6 at 330 - 5 * 120 = -270.
    float y = 330;
    for (std::size_t i = 0; i < rules.size(); ++i, y -= 120) {
        auto& line = ui::Label(body, "rule" + std::to_string(i + 1), rules[i], {0, y}, 36, bodyText, {820, 100});
        line.align = tk::TextAlign::Left;
    }
    // Under the panel: the top corner would sit on the game screen's rules button.
    panel.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {0, -640}, {110, 110});
    return root;
}

}  // namespace gp
