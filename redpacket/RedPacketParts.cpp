/*
 * Builds and fills the coin rows of a result, one for ad impressions and one for clicks. The
 * builders leave pointers to their nodes in CoinResultRows, and the Show methods later write
 * through them, skipping those still null. AddUpDoubled has to run before the Show methods,
 * because it changes the counts in place. ShowImpressions returns the yuan text it displayed, so
 * that the caller can work out the share of the clicks.
 */
#include "redpacket/RedPacketParts.h"

#include "app/Game.h"
#include "app/GameRoot.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "bridge/AndroidCallBack.h"
#include "platform/core/Format.h"
#include "redpacket/HBAmount.h"
#include "toolkit/Scene.h"

namespace gp {

CoinRow AddCoinRow(tk::Node& body, const std::string& name, const std::string& label, float y) {
    const tk::Color text = tk::Color::Rgb(110, 60, 30);
    tk::Node& row = ui::Empty(body, name, {0, y}, {700, 150});
    ui::Label(row, "label", label, {-230, 30}, 40, text, {220, 60});
    ui::Image(row, "coin", "ui/coin", {-60, 30}, {56, 56});
    CoinRow r{&row, nullptr, nullptr, nullptr};
    r.coins = &ui::Label(row, "coins", "0", {50, 30}, 44, text, {160, 60});
    r.money = &ui::Outlined(ui::Label(row, "money", "+0.00", {230, 30}, 52, tk::Color::Rgb(220, 40, 40), {220, 70}),
                            tk::Color::White(), 2);
    r.balance = &ui::Label(row, "balance", "", {0, -35}, 34, text, {640, 50});
    return r;
}

// The floating-point divisor keeps the fraction: 1234 from the host is 12.34 yuan, not 12.
std::string BalanceLine() { return "余额:" + Money2(AdUtility::GetCoinATranCash() / 100.0); }

// The arguments are the caller's own variables and come back as totals: with 20 impressions kept
// from before and 15 new ones, showCount leaves as 35. Without a receiver they stay as they came
// and nothing is stored.
void CoinResultRows::AddUpDoubled(int& showCount, int& clickCount, int& amount) {
    auto* receiver = AndroidCallBack::Instance.Get();
    if (!receiver) return;
    if (receiver->isDouble) {
        showCount += receiver->currentImp;
        clickCount += receiver->currentClick;
        amount += receiver->currentAmount;
    }
    // Runs for an undoubled result too, so that a first doubling has something to add to.
    receiver->SaveReward(showCount, clickCount, amount);
}

void CoinResultRows::ShowAdPrice(int adPrice) {
    if (!adPriceTxt) return;
    auto* root = GameRoot::Instance.Get();
    adPriceTxt->GetNode().SetActive(root && root->istest);
    adPriceTxt->text = "广告价值:" + std::to_string(adPrice) + "(测试使用)";
}

std::string CoinResultRows::ShowImpressions(int showCount) {
    std::string yuan = CoinsAsYuan(showCount);
    if (showCoinTxt) showCoinTxt->text = std::to_string(showCount);
    if (showMoenyTxt) showMoenyTxt->text = "+" + yuan;
    if (moenyTxt) moenyTxt->text = BalanceLine();
    return yuan;
}

// Either the row or the hint is active, not both. The early return leaves old click texts in
// place, hidden with their row.
void CoinResultRows::ShowClicks(int clickCount, const std::string& yuan) {
    bool clicked = clickCount > 0;
    if (clickObj[0]) clickObj[0]->SetActive(clicked);
    if (clickObj[1]) clickObj[1]->SetActive(!clicked);
    if (!clicked) return;
    if (clickCoinTxt) clickCoinTxt->text = std::to_string(clickCount);
    if (clickMoneyTxt) clickMoneyTxt->text = "+" + yuan;
    if (moneyTxt_Click) moneyTxt_Click->text = BalanceLine();
}

void CoinResultRows::BuildRows(tk::Node& body, float showY, float clickY, float adPriceY) {
    const tk::Color text = tk::Color::Rgb(110, 60, 30);
    CoinRow show = AddCoinRow(body, "showRow", "观看奖励", showY);
    showCoinTxt = show.coins;
    showMoenyTxt = show.money;
    moenyTxt = show.balance;
    CoinRow click = AddCoinRow(body, "clickRow", "点击奖励", clickY);
    clickObj[0] = click.node;
    clickCoinTxt = click.coins;
    clickMoneyTxt = click.money;
    moneyTxt_Click = click.balance;
    // Sits at the height of the click row, since ShowClicks shows just one of the two.
    clickObj[1] = &ui::Label(body, "noClick", "点击广告可获得更多奖励", {0, clickY}, 38, text, {660, 60}).GetNode();
    adPriceTxt = &ui::Label(body, "adPriceTxt", "", {0, adPriceY}, 32, text, {660, 50});
    adPriceTxt->GetNode().SetActive(false);
}

void CoinResultRows::BuildButtons(tk::Node& body, float doubleY, float okY) {
    doubleBtn = &ui::Button(body, "doubleBtn", "ui/button_green", {0, doubleY}, {480, 130});
    ui::Image(doubleBtn->GetNode(), "video", "icon/video", {-160, 4}, {70, 70});
    ui::Outlined(ui::Label(doubleBtn->GetNode(), "Text", "再看一次", {40, 4}, 50, tk::Color::White(), {300, 90}),
                 tk::Color::Rgb(20, 100, 40), 3);
    okBtn = &ui::Button(body, "okBtn", "ui/button_yellow", {0, okY}, {400, 120}, "好的", 50);
}

}  // namespace gp
