// Pieces the red-packet views share: the reward panels' coin rows. (The paying views share
// redpacket/PayingRedPacket.h; the close button's countdown is CloseReveal, app/PanelParts.h.)
#pragma once

#include <array>
#include <string>

#include "platform/core/PrefStore.h"
#include "toolkit/Components.h"

namespace gp {

// One coin result row: its label, a coin icon, the coin count, the yuan and the balance line
// under it (the reward panels).
struct CoinRow {
    tk::Node* node;
    tk::Text* coins;
    tk::Text* money;
    tk::Text* balance;
};
CoinRow AddCoinRow(tk::Node& body, const std::string& name, const std::string& label, float y);

// "余额:" and the host's cash balance in yuan ("0.00").
std::string BalanceLine();

// What the two reward panels (RewardPanel, InstallRewardPanel) share: the buttons and the
// impression and click rows of a coin result, under the names the reward flow gives them.
struct CoinResultRows {
    tk::Node* bg = nullptr;
    tk::Button* okBtn = nullptr;
    tk::Button* doubleBtn = nullptr;
    tk::Text* clickCoinTxt = nullptr;
    tk::Text* clickMoneyTxt = nullptr;
    tk::Text* showCoinTxt = nullptr;
    tk::Text* showMoenyTxt = nullptr;
    tk::Node* txPanel = nullptr;
    std::array<tk::Node*, 2> clickObj{};  // the click row, and the hint shown without clicks
    tk::Text* moenyTxt = nullptr;
    tk::Text* moneyTxt_Click = nullptr;
    tk::Text* adPriceTxt = nullptr;

    // A doubled result (isDouble) adds the one before; the sum is remembered for the next.
    static void AddUpDoubled(int& showCount, int& clickCount, int& amount);
    // The ad's value, shown in test mode only.
    void ShowAdPrice(int adPrice);
    // The impression row; its yuan as shown.
    std::string ShowImpressions(int showCount);
    // The click row with its yuan, or the hint when nothing was clicked.
    void ShowClicks(int clickCount, const std::string& yuan);
    // The two rows, the hint and the ad value's line under `body`.
    void BuildRows(tk::Node& body, float showY, float clickY, float adPriceY);
    // The "watch again" and OK buttons under `body`.
    void BuildButtons(tk::Node& body, float doubleY, float okY);
};

}  // namespace gp
