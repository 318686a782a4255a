// The withdrawal panel's record panel: the payout list (from the host's onRecordCallBack)
// and the coin reward list (from the last RecordCallBack), on two tabs.
#include <spdlog/spdlog.h>

#include "app/T.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "toolkit/Design.h"
#include "wallet/TiXianPanel.h"

namespace gp {

namespace {
// Shared by both lists and the tabs: brown for a row's main label, red for the selected tab, its
// underline and the amounts.
const tk::Color kBrown = tk::Color::Rgb(110, 60, 30);
const tk::Color kRed = tk::Color::Rgb(230, 50, 40);
// Rows that fit in the list area; the newest come first.
constexpr int kVisibleRows = 8;
// With eight rows the centres run from 390 for row 0 down to 390 - 7 * 120 = -450 for row 7,
// inside the 1000-high list nodes, whose middle is 0. Row count, spacing and start have to change
// together.
constexpr float kRowHeight = 120;
constexpr float kFirstRowY = 390;
// The x values repeat the positions of the two tab buttons in BuildTxRecords, 0 and 357, so moving
// a tab means moving its underline here as well.
constexpr tk::Vec3 kCoinTabLine{0, -71, 0};
constexpr tk::Vec3 kMoneyTabLine{357, -71, 0};

// Empties a list before it is filled again. A null parent is accepted, and a child already
// destroyed is passed over, so clearing twice in a row does not destroy it twice.
void ClearRows(tk::Node* parent) {
    if (!parent) return;
    for (const auto& child : parent->Children()) {
        if (!child->Destroyed()) child->Destroy();
    }
}

// Rows are placed by index alone, with no layout component: index 0 lands at y 390, index 1 at
// 270. The parent must be cleared first, or new rows would lie on top of old ones.
tk::Node& AddRow(tk::Node& parent, const tk::Template& build, int index) {
    tk::Node& row = parent.GetScene().Instantiate(build, parent);
    row.SetAnchoredPosition({0, kFirstRowY - kRowHeight * static_cast<float>(index)});
    return row;
}
}  // namespace

// MakeCoinRow turns the numbers into texts. Its type text is optional: without one the label is
// left alone, which on a row fresh from BuildCoinRow means blank.
void CoinRecordItem::ShowTxtValue(int type, int reward, int click, int show) {
    wallet::CoinRow row = wallet::MakeCoinRow(type, reward, click, show);
    if (typeTxt && row.type) typeTxt->text = *row.type;
    if (clickTxt) clickTxt->text = row.click;
    if (showTxt) showTxt->text = row.show;
    if (rewardTxt) rewardTxt->text = row.reward;
}

void WithdrawalRecordPanel::Awake() {
    if (closeBtn) closeBtn->AddListener([this] { Close(); });
}

void WithdrawalRecordPanel::OnEnable() {
    if (bg) Tools::OpenPanelAnimator(*bg);
}

void WithdrawalRecordPanel::Close() {
    Tools::ClosePanel(GetNode(), bg);
}

// Opens the frame on the payout tab when it is hidden, and also serves as that tab's click
// handler. With the frame already open nothing switches here; the change from coins to payouts
// waits for onRecordCallBack.
void TiXianPanel::RecordVoid() {
    T.ButtonSound();
    if (recordFrame && !recordFrame->GetNode().ActiveSelf()) {
        recordFrame->GetNode().SetActive(true);
        ChangeTabText(false);
        if (recordPanel) recordPanel->SetActive(false);
        if (withdrawalRecordPanel) withdrawalRecordPanel->SetActive(true);
    }
    // Runs on every press, also when the frame was open before, so pressing the tab again
    // refreshes the payouts.
    AdUtility::GetTxRecord(GetNode().Name());
}

// Touches only the tab colours and the underline. Each caller swaps withdrawalRecordPanel and
// recordPanel itself, and the two must agree.
void TiXianPanel::ChangeTabText(bool isCoin) {
    if (coinTabTxt) coinTabTxt->color = isCoin ? kRed : defColor;
    if (moneyTabTxt) moneyTabTxt->color = isCoin ? defColor : kRed;
    if (line) line->localPosition = isCoin ? kCoinTabLine : kMoneyTabLine;
}

// Redraws the payout list from the host's answer and brings its tab forward, even if the player
// moved to the coin tab while waiting. It does not activate the frame; only RecordVoid does that.
void TiXianPanel::onRecordCallBack(const std::string& text) {
    wallet::PayoutList list = wallet::ReadPayoutList(text);
    // Leaves before anything is changed, so the rows, the tab and recordStr stay as they were.
    if (list.refused) return;
    recordStr = text;
    ChangeTabText(false);
    if (recordPanel) recordPanel->SetActive(false);
    if (withdrawalRecordPanel) withdrawalRecordPanel->SetActive(true);
    // There are no rows to draw in this case: the old ones go and the "no payouts" tip takes their
    // place.
    if (list.shortMessage) {
        ClearRows(content);
        if (moneyTip) moneyTip->SetActive(true);
        return;
    }
    ClearRows(content);
    if (moneyTip) moneyTip->SetActive(false);
    if (!content || !txRewardPrefeb) return;
    // Takes the shorter of the list and the visible rows: 3 payouts fill rows 0 to 2, while 11
    // fill rows 0 to 7 and the last three are dropped.
    for (std::size_t i = 0; i < list.rows.size() && i < static_cast<std::size_t>(kVisibleRows); ++i) {
        const wallet::PayoutRow& data = list.rows[i];
        tk::Node& row = AddRow(*content, txRewardPrefeb, static_cast<int>(i));
        auto* item = row.GetComponent<RecordItems>();
        if (!item) continue;
        if (item->cash_text) item->cash_text->text = data.cash;
        if (item->times_text) item->times_text->text = data.time;
        if (item->failureTxt) item->failureTxt->text = data.failure;
        if (item->yuan_text) {
            item->yuan_text->text = data.yuan;
            item->yuan_text->color = data.yuanBlack ? tk::Color::Black() : kRed;
        }
    }
}

// Parses into a separate result first, so coinList is replaced whole or not at all. Nothing is
// redrawn here: a new list appears the next time OnRecordBtnClick runs.
void TiXianPanel::RecordCallBack(const std::string& data) {
    if (data.empty()) return;
    std::optional<std::vector<CoinRecord>> records = ParseCoinRecords(data);
    if (!records) {
        spdlog::warn("reward records do not read; the kept list stays");
        return;
    }
    coinList = std::move(*records);
}

// Draws the coin tab from the kept coinList without asking the host, unlike the payout tab. The
// rows are rebuilt on each press, which is how records that arrived since the last one get shown.
void TiXianPanel::OnRecordBtnClick() {
    T.ButtonSound();
    if (withdrawalRecordPanel) withdrawalRecordPanel->SetActive(false);
    ChangeTabText(true);
    ClearRows(recordParent);
    if (recordPanel) recordPanel->SetActive(true);
    // The default text has six characters and passes. A four-character text would show the tip and
    // no rows, even with records in coinList.
    if (wallet::CharacterCount(str) < 5) {
        if (coinTip) coinTip->SetActive(true);
        return;
    }
    if (coinTip) coinTip->SetActive(!coinList.empty() ? false : true);
    if (!recordParent || !recordItem) return;
    for (std::size_t i = 0; i < coinList.size() && i < static_cast<std::size_t>(kVisibleRows); ++i) {
        const CoinRecord& r = coinList[i];
        tk::Node& row = AddRow(*recordParent, recordItem, static_cast<int>(i));
        if (auto* item = row.GetComponent<CoinRecordItem>()) {
            // All four parameters are int, so the compiler would not notice a swap: total reward
            // goes second, click reward third and impReward last, as the "show" value.
            item->ShowTxtValue(r.rewardType, r.totalReward, r.clickReward, r.impReward);
        }
    }
}

// --- template

namespace {

// The template behind txRewardPrefeb. Labels start blank for onRecordCallBack to fill, and AddRow
// replaces the position. A height of 108 against the row step of 120 leaves a gap of 12.
tk::Node& BuildPayoutRow(tk::Node& parent) {
    auto& bg = ui::Image(parent, "RecordItems", "@rounded", {0, 0}, {800, 108}, tk::Color::Rgb(255, 232, 200));
    bg.raycastTarget = false;
    tk::Node& row = bg.GetNode();
    auto& item = row.AddComponent<RecordItems>();
    item.cash_text = &ui::Label(row, "cash_text", "", {-200, 20}, 36, kBrown, {360, 50});
    item.cash_text->align = tk::TextAlign::Left;
    item.times_text = &ui::Label(row, "times_text", "", {-200, -26}, 26, tk::Color::Rgb(150, 130, 120), {360, 40});
    item.times_text->align = tk::TextAlign::Left;
    item.yuan_text = &ui::Label(row, "yuan_text", "", {260, 20}, 38, kRed, {240, 50});
    item.yuan_text->align = tk::TextAlign::Right;
    item.failureTxt = &ui::Label(row, "failureTxt", "", {220, -26}, 26, tk::Color::Rgb(150, 130, 120), {320, 40});
    item.failureTxt->align = tk::TextAlign::Right;
    return row;
}

// The template behind recordItem, with the same size and step as a payout row. OnRecordBtnClick
// finds the CoinRecordItem added here and fills the labels through it.
tk::Node& BuildCoinRow(tk::Node& parent) {
    auto& bg = ui::Image(parent, "CoinRecordItem", "@rounded", {0, 0}, {800, 108}, tk::Color::Rgb(255, 232, 200));
    bg.raycastTarget = false;
    tk::Node& row = bg.GetNode();
    auto& item = row.AddComponent<CoinRecordItem>();
    item.typeTxt = &ui::Label(row, "typeTxt", "", {-180, 20}, 32, kBrown, {400, 50});
    item.typeTxt->align = tk::TextAlign::Left;
    item.rewardTxt = &ui::Label(row, "rewardTxt", "", {240, 20}, 32, kRed, {280, 50});
    item.rewardTxt->align = tk::TextAlign::Right;
    item.showTxt = &ui::Label(row, "showTxt", "", {-180, -26}, 26, tk::Color::Rgb(150, 130, 120), {400, 40});
    item.showTxt->align = tk::TextAlign::Left;
    item.clickTxt = &ui::Label(row, "clickTxt", "", {240, -26}, 26, tk::Color::Rgb(150, 130, 120), {280, 40});
    item.clickTxt->align = tk::TextAlign::Right;
    return row;
}

}  // namespace

// Builds the frame under root and stores its nodes in the panel's fields, which the handlers above
// work on. The tab listeners keep a reference to the panel, so it must outlive these buttons.
void BuildTxRecords(TiXianPanel& panel, tk::Node& root) {
    const tk::Color cream = tk::Color::Rgb(255, 236, 170);
    const tk::Color outline = tk::Color::Rgb(150, 60, 20);
    tk::Node& frame = ui::Empty(root, "WithdrawalRecordPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    auto& records = frame.AddComponent<WithdrawalRecordPanel>();
    panel.recordFrame = &records;
    ui::Dimmer(frame);
    auto& bgImage = ui::Image(frame, "bg", "ui/panel", {0, 0}, {920, 1400});
    tk::Node& bg = bgImage.GetNode();
    records.bg = &bg;
    ui::Image(bg, "banner", "ui/banner", {0, 640}, {680, 170});
    ui::Outlined(ui::Label(bg, "title", "我的记录", {0, 650}, 64, cream, {560, 100}), outline, 5).bold = true;
    records.closeBtn = &ui::Button(bg, "closeBtn", "ui/close", {410, 650}, {90, 90});

    // Tabs: the coin list on the left, the payouts on the right; the underline marks the
    // list on show.
    tk::Node& tabs = ui::Empty(bg, "tabs", {-178, 520}, {800, 100});
    panel.coinTabBtn = &ui::Button(tabs, "OnRecordBtnClick", "", {0, 0}, {340, 90});
    // Zero alpha hides the button's own image, so only the label shows. The component is used
    // without a null check: ui::Button has to put an Image on its node.
    panel.coinTabBtn->GetNode().GetComponent<tk::Image>()->color = tk::Color{1, 1, 1, 0};
    panel.coinTabTxt = &ui::Label(panel.coinTabBtn->GetNode(), "coinTabTxt", "收益记录", {0, 0}, 44, panel.defColor, {340, 80});
    panel.moneyTabBtn = &ui::Button(tabs, "RecordVoid", "", {357, 0}, {340, 90});
    panel.moneyTabBtn->GetNode().GetComponent<tk::Image>()->color = tk::Color{1, 1, 1, 0};
    panel.moneyTabTxt = &ui::Label(panel.moneyTabBtn->GetNode(), "moneyTabTxt", "提现记录", {0, 0}, 44, kRed, {340, 80});
    panel.coinTabBtn->AddListener([&panel] { panel.OnRecordBtnClick(); });
    panel.moneyTabBtn->AddListener([&panel] { panel.RecordVoid(); });
    // Starts under the payout tab, in step with that tab's red label and with recordPanel being
    // switched off below.
    auto& line = ui::Image(tabs, "line", "@rounded", {357, -71}, {200, 8}, kRed);
    line.raycastTarget = false;
    panel.line = &line.GetNode();

    panel.withdrawalRecordPanel = &ui::Empty(bg, "withdrawalRecordPanel", {0, -60}, {860, 1000});
    panel.content = &ui::Empty(*panel.withdrawalRecordPanel, "content", {0, 0}, {860, 1000});
    panel.moneyTip = &ui::Label(*panel.withdrawalRecordPanel, "moneyTip", "暂无提现记录", {0, 0}, 40, kBrown, {700, 80})
                          .GetNode();
    panel.recordPanel = &ui::Empty(bg, "recordPanel", {0, -60}, {860, 1000});
    panel.recordParent = &ui::Empty(*panel.recordPanel, "recordParent", {0, 0}, {860, 1000});
    panel.coinTip = &ui::Label(*panel.recordPanel, "coinTip", "暂无收益记录", {0, 0}, 40, kBrown, {700, 80}).GetNode();
    panel.recordPanel->SetActive(false);
    // Both templates must be set before a list is drawn; the handlers add no rows while theirs is
    // unset.
    panel.txRewardPrefeb = BuildPayoutRow;
    panel.recordItem = BuildCoinRow;
    // RecordVoid sets up the payout tab only when it finds the frame inactive, so the frame has to
    // start hidden.
    frame.SetActive(false);
}

}  // namespace gp
