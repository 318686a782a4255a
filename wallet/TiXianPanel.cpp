/*
 * Runs the withdrawal screen: it shows the balance, holds how often each tier can still be drawn,
 * and sends one request at a time to the host. Each opening asks for the tier state, and
 * onTaskCallBack turns the reply into counts, badges and a selection. A press passes the checks in
 * TiXianBtnClick, perhaps a video, and then SendWithdrawal, which sets isClickTX until
 * onTXCallBack clears it. The builders at the end create the nodes and fill in the component's
 * pointers.
 */
#include "wallet/TiXianPanel.h"

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/GameRoot.h"
#include "app/HostFigures.h"
#include "app/PanelLoader.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Toast.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "bridge/AndroidCallBack.h"
#include "bridge/HostText.h"
#include "bridge/VideoRequest.h"
#include "platform/core/Format.h"
#include "toolkit/Design.h"
#include "wallet/FailurePanel.h"
#include "wallet/TextWrap.h"
#include "wallet/VideoCountPanel.h"

namespace gp {

namespace {
// The tier labels: deep red on the cream of a card not selected, white on the selected tier.
const tk::Color kTierLabel = tk::Color::Rgb(200, 60, 30);
constexpr const char* kTierCard = "ui/panel";
constexpr const char* kTierCardOn = "wallet/tier_on";
// Upper bound of the stored success counter, applied both when it is read and when it is written.
constexpr int kMaxSussCount = 4;
// Videos of the withdrawal flow are of type 0.
constexpr int kWithdrawVideo = 0;
}  // namespace

// --- life

void TiXianPanel::Awake() {
    Instance = GetHandle<TiXianPanel>();
    isOneTiXian = plat::Get(Svc().prefs, kIsOneTiXian, "");
    // TiXianBtnClick tests only whether this string is empty, so a stray value such as "false"
    // would pass for an earlier payout. It is cleared in memory here; the stored value stays until
    // a payout overwrites it.
    if (isOneTiXian != "true" && !isOneTiXian.empty()) {
        spdlog::warn("stored isOneTiXian '{}' is not \"true\"; read as never withdrawn", isOneTiXian);
        isOneTiXian.clear();
    }

    // These routes let the receiver refresh the balance and the shortfall text when coins change.
    // With no receiver alive at this point they are not set by this panel.
    if (auto* receiver = AndroidCallBack::Instance.Get()) {
        if (failurePanel) {
            receiver->failure = &failurePanel->GetNode();
            receiver->routes.refreshFailurePanel = BindAlive(*failurePanel, &FailurePanel::ShowText);
        }
        receiver->routes.refreshTiXianPanel = BindAlive(*this, &TiXianPanel::ShowCoins);
    }
    if (auto* root = GameRoot::Instance.Get()) root->tixianPanel = &GetNode();

    RegisterMessage("onTaskCallBack", [this](const std::string& t) { onTaskCallBack(t); });
    RegisterMessage("onTXCallBack", [this](const std::string& t) { onTXCallBack(t); });
    RegisterMessage("onRecordCallBack", [this](const std::string& t) { onRecordCallBack(t); });
    RegisterMessage("RecordCallBack", [this](const std::string& t) { RecordCallBack(t); });

    if (tixian_btn) tixian_btn->AddListener([this] { TiXianVoid(); });
    if (back_btn) back_btn->AddListener([this] { BackVoid(); });
    if (recordBtn) recordBtn->AddListener([this] { RecordVoid(); });
    if (goDaTi) goDaTi->AddListener([this] {
        CloseSussPanel();
        BackVoid();
    });
    if (goDaTi2) goDaTi2->AddListener([this] {
        CloseTipPanel();
        BackVoid();
    });
    if (mantalBackBtn) mantalBackBtn->AddListener([this] {
        if (mantalPanel) mantalPanel->SetActive(false);
        BackVoid();
    });
    for (std::size_t i = 0; i < newToggles.size(); ++i) {
        NewTxTogItme* item = newToggles[i];
        if (!item || !item->toggle) continue;
        // `id` is copied, since the loop variable is gone when the listener runs. The index in
        // newToggles is the slot number used for counts, selection and sentSlot_ alike.
        item->toggle->AddListener([this, id = static_cast<int>(i)](bool on) {
            // Switching a toggle off must not select its tier, so only the "on" change counts.
            if (on) NewTogClick(id);
        });
    }
    // The lowest tier is selected until the player or the tier state picks another.
    if (!newToggles.empty() && newToggles[0] && newToggles[0]->toggle) newToggles[0]->toggle->SetIsOn(true);
}

void TiXianPanel::Start() {
    plat::PrefStore& prefs = Svc().prefs;
    const bool firstOpen = plat::Get(prefs, kFirstOpenTxPanel, "") != "true";
    // Stored at once, so the guide is used up by the first visit even if the player leaves without
    // pressing withdraw.
    if (firstOpen) plat::Set(prefs, kFirstOpenTxPanel, "true");
    // The pointing hand shows the withdraw button on the very first visit only.
    if (mask) mask->SetActive(firstOpen);
    if (hand) hand->SetActive(firstOpen);
}

// Runs at every showing, so the video counters are read afresh each time. A negative stored count
// becomes 0 in memory only; the next AddVideoCount writes the corrected number.
void TiXianPanel::OnEnable() {
    videoCount = HostFigures::videoCount;
    thisVideoCount = plat::Get(Svc().prefs, kThisVideoCount, 0);
    if (thisVideoCount < 0) {
        spdlog::warn("stored thisVideoCount {} is negative; read as 0", thisVideoCount);
        thisVideoCount = 0;
    }
    AdUtility::DestroyCardAd();
    // Until a reply is applied, the tiers keep the counts they already had.
    AdUtility::GetTaskState(GetNode().Name());
    if (mantalPanel && mantalPanel->ActiveSelf()) mantalPanel->SetActive(false);
    ShowCoins();
}

// --- counters

int TiXianPanel::txCount() const {
    const int stored = plat::Get(Svc().prefs, kSussTxCount, 0);
    // A stored 7 reads as 4 and a stored -1 as 0.
    return std::clamp(stored, 0, kMaxSussCount);
}

void TiXianPanel::set_txCount(int value) { plat::Set(Svc().prefs, kSussTxCount, std::clamp(value, 0, kMaxSussCount)); }

// Counts one watched video and returns how many are still needed. The new count is stored before
// returning, so progress survives a restart, and TiXianBtnClick makes the same calculation on the
// next press.
int TiXianPanel::AddVideoCount() {
    ++thisVideoCount;
    plat::Set(Svc().prefs, kThisVideoCount, thisVideoCount);
    return wallet::VideosStillNeeded(videoCount, thisVideoCount);
}

// --- balance and tiers

double TiXianPanel::BalanceFen() const { return AdUtility::GetCoinATranCash(); }

void TiXianPanel::ShowCoins() {
    const std::string yuan = wallet::YuanGeneral(BalanceFen());
    if (yuanTxt) yuanTxt->text = yuan;
    if (coinTxt) {
        // Copies the existing gold label when there is one, so both places show the same figure;
        // otherwise the coin number itself is printed.
        tk::Text* gold = HostFigures::GoldText();
        coinTxt->text = gold ? gold->text : std::to_string(AdUtility::GetCoin());
    }
    if (moneyTxt) moneyTxt->text = yuan;
}

void TiXianPanel::onTaskCallBack(const std::string& task) {
    std::optional<TaskJsonDate> state = ParseTaskJsonDate(task);
    if (!state) {
        spdlog::warn("tier state does not read; the tiers stay as they were");
        return;
    }
    ApplyTierCounts(wallet::CountsFromTierState(*state));
}

// Works in two passes: all counts are stored before any toggle is touched, so whatever a toggle's
// listener runs already sees the complete new state.
void TiXianPanel::ApplyTierCounts(const wallet::TierCounts& counts) {
    for (std::size_t i = 0; i < newToggles.size() && i < counts.size(); ++i) {
        if (newToggles[i]) newToggles[i]->canCount = counts[i];
    }
    for (std::size_t i = 0; i < newToggles.size() && i < counts.size(); ++i) {
        NewTxTogItme* item = newToggles[i];
        if (!item) continue;
        wallet::SlotView view = wallet::ViewOfSlot(static_cast<int>(i), counts[i]);
        // An unset optional means "leave as it is", which differs from false, which hides the
        // badge.
        if (tk::Node* badge = item->Badge(); badge && view.badgeShown) badge->SetActive(*view.badgeShown);
        if (item->countTxt && view.countText) item->countTxt->text = *view.countText;
        if (view.toggleOff && item->toggle) item->toggle->SetIsOn(false);
        // Slots are visited in rising order, so the selection can move along: if slot 0 asks for
        // the next one, slot 1 goes on, and if slot 1 asks too, slot 2 does. The last slot has no
        // next one and the request is dropped.
        if (view.nextToggleOn && i + 1 < newToggles.size() && newToggles[i + 1] && newToggles[i + 1]->toggle) {
            newToggles[i + 1]->toggle->SetIsOn(true);
        }
    }
    if (newGurid) newGurid->text = wallet::RemainText(counts[0]);
    // Must come before the failure panel's ShowText, which reads the isStateOne computed here.
    IsCanTx();
    if (failurePanel) failurePanel->ShowText();
}

// Rebuilds the counts from the items, leaving 0 for a missing one. The comparison takes the coin
// total, while the check on a withdraw press compares fen.
void TiXianPanel::IsCanTx() {
    wallet::TierCounts counts{};
    for (std::size_t i = 0; i < newToggles.size() && i < counts.size(); ++i) {
        if (newToggles[i]) counts[i] = newToggles[i]->canCount;
    }
    isStateOne = wallet::AnyTierCovered(counts, AdUtility::GetCoin());
}

void TiXianPanel::NewTogClick(int id) {
    // An index out of range leaves both the selection and the colours as they were.
    if (id < 0 || id >= static_cast<int>(newToggles.size())) return;
    // Every card is reset first, so the previously chosen one needs no tracking.
    for (NewTxTogItme* item : newToggles) {
        if (item && item->moneyTxt) item->moneyTxt->color = kTierLabel;
        if (item && item->face) item->face->sprite = kTierCard;
    }
    if (NewTxTogItme* chosen = newToggles[static_cast<std::size_t>(id)]) {
        if (chosen->moneyTxt) chosen->moneyTxt->color = tk::Color::White();
        if (chosen->face) chosen->face->sprite = kTierCardOn;
    }
    newClickID = id;
}

// Returns null when nothing valid is selected or the slot holds no item, so callers must check
// before using it.
const NewTxTogItme* TiXianPanel::Selected() const {
    if (newClickID < 0 || newClickID >= static_cast<int>(newToggles.size())) return nullptr;
    return newToggles[static_cast<std::size_t>(newClickID)];
}

// --- the withdraw press

void TiXianPanel::TiXianVoid() {
    T.ButtonSound();
    // The guide goes away on the first press, even when that press is then refused.
    if (mask) mask->SetActive(false);
    if (hand) hand->SetActive(false);
    TiXianBtnClick();
}

// Decides what a press leads to, in a fixed order: the tier's own refusal, then the balance, then
// the videos. Only a first withdrawal with IsLow false goes by the video count; a first one with
// IsLow true, and all later ones, take a single video.
void TiXianPanel::TiXianBtnClick() {
    const NewTxTogItme* tier = Selected();
    if (!tier) return;
    wallet::TierCounts counts{};
    for (std::size_t i = 0; i < newToggles.size() && i < counts.size(); ++i) {
        if (newToggles[i]) counts[i] = newToggles[i]->canCount;
    }
    if (auto refusal = wallet::TierRefusal(counts, newClickID)) {
        Tip(*refusal);
        return;
    }
    // Both sides are in fen: for a tier of 100, a balance of 99.5 opens the failure panel, while
    // exactly 100 goes on.
    if (BalanceFen() < tier->money) {
        if (failurePanel) failurePanel->GetNode().SetActive(true);
        return;
    }
    if (isOneTiXian.empty()) {
        if (!AdUtility::IsLow()) {
            const int needed = wallet::VideosStillNeeded(videoCount, thisVideoCount);
            if (needed > 0) {
                if (videoCountPanel) videoCountPanel->Open(needed);
                return;
            }
            SendWithdrawal();
            return;
        }
        AskForVideoThenSend();
        return;
    }
    AskForVideoThenSend();
}

// The video of type 0 that unlocks one withdrawal; the send on its success checks again, so
// an answer that comes while another request is in flight sends nothing.
void TiXianPanel::AskForVideoThenSend() {
    // A request already in flight needs no second video.
    if (isClickTX) {
        spdlog::info("withdrawal: a request is in flight; the press waits for its answer");
        return;
    }
    // The panel may be gone when the video ends, hence the handle instead of `this`. Any status
    // other than "suss" sends nothing.
    RequestRewardedVideo(kWithdrawVideo, [handle = GetHandle<TiXianPanel>()](const std::string& status) {
        TiXianPanel* panel = handle.Get();
        if (!panel || status != "suss") return;
        panel->SendWithdrawal();
    });
}

// Returns true only when a request went out. Selection, flag and count are checked again because
// they may have changed while the video played.
bool TiXianPanel::SendWithdrawal() {
    const NewTxTogItme* tier = Selected();
    if (!tier) return false;
    if (isClickTX) {
        spdlog::info("withdrawal: a request is in flight; not sent again");
        return false;
    }
    if (tier->canCount <= 0) {
        Tip("该项今日提现已满请明天再来");
        return false;
    }
    // Set before the call, because onTXCallBack ignores any answer that finds this flag down. The
    // slot is kept beside it, as the selection stays free to change.
    isClickTX = true;
    sentSlot_ = newClickID;
    AdUtility::Wxtx(GetNode().Name(), tier->money);
    if (tixian_btn) tixian_btn->interactable = false;
    return true;
}

void TiXianPanel::onTXCallBack(const std::string& text) {
    // Also guards against a repeated answer: the first one clears the flag, so a second "suss"
    // cannot lower the tier's count again.
    if (!isClickTX) {
        spdlog::info("withdrawal answer with no request in flight; ignored");
        return;
    }
    if (videoCountPanel) {
        videoCountPanel->GetNode().SetActive(false);
        videoCountPanel->isClick = false;
    }
    if (text == "suss") {
        // The first payout is done: later ones take the one-video path. The paid tier's
        // count falls now, before the host's next tier state, so a quick second press is
        // refused (the player may have picked another tier meanwhile).
        isOneTiXian = "true";
        plat::Set(Svc().prefs, kIsOneTiXian, isOneTiXian);
        if (sentSlot_ >= 0 && sentSlot_ < static_cast<int>(newToggles.size())) {
            NewTxTogItme* tier = newToggles[static_cast<std::size_t>(sentSlot_)];
            // A count of 1 drops to 0, which SendWithdrawal refuses; the next tier state
            // overwrites it.
            if (tier && tier->canCount > 0) --tier->canCount;
        }
        if (tXSussPanel) tXSussPanel->SetActive(true);
        if (txsussPanel) Tools::OpenPanelAnimator(*txsussPanel);
        ShowCoins();
        AdUtility::GetTaskState(GetNode().Name());
    } else {
        // Anything but "suss" is taken as a message for the player. It is escaped so that a '<' in
        // the host's text is not read as mark-up.
        Tip(EscapeMarkup(text));
    }
    // Reached on success and failure alike, so the player can try again after a refusal.
    if (tixian_btn) tixian_btn->interactable = true;
    isClickTX = false;
}

void TiXianPanel::CloseSussPanel() {
    // The counter rises when the success panel is closed, not when the payout arrives: 3 becomes
    // 4, and at 4 it stays.
    if (txCount() <= 3) set_txCount(txCount() + 1);
    if (!tXSussPanel) return;
    // Captures a handle, since the node may be destroyed before the closing animation ends; the
    // closure then does nothing.
    auto close = [handle = tXSussPanel->GetHandle()] {
        if (auto* node = handle.Get()) node->SetActive(false);
    };
    if (txsussPanel) {
        Tools::ClosePanelAnimator(*txsussPanel, close);
    } else {
        close();
    }
}

void TiXianPanel::ShowTipPanel(int, int) {
    if (!txTipPanel) return;
    txTipPanel->SetActive(true);
    // Child 1 is the body that OutcomePanel adds after the dimmer.
    if (tk::Node* body = txTipPanel->Child(1)) Tools::OpenPanelAnimator(*body);
}

void TiXianPanel::CloseTipPanel() {
    if (!txTipPanel) return;
    auto close = [handle = txTipPanel->GetHandle()] {
        if (auto* node = handle.Get()) node->SetActive(false);
    };
    if (tk::Node* body = txTipPanel->Child(1)) {
        Tools::ClosePanelAnimator(*body, close);
    } else {
        close();
    }
}

void TiXianPanel::BackVoid() {
    T.ButtonSound();
    GetNode().SetActive(false);
}

void TiXianPanel::Tip(const std::string& text) {
    ShowToast(text);
}

void OpenTiXianPanel() {
    T.ButtonSound();
    if (auto* panel = TiXianPanel::Instance.Get()) {
        panel->GetNode().SetActive(true);
        // Brings a reused panel in front of its siblings, some of which may have been added since
        // it was built.
        panel->GetNode().SetAsLastSibling();
        return;
    }
    LoadGamePanel("TiXianPanel");
}

// --- template

namespace {

const tk::Color kBrown = tk::Color::Rgb(110, 60, 30);
const tk::Color kCream = tk::Color::Rgb(255, 236, 170);
const tk::Color kOutline = tk::Color::Rgb(150, 60, 20);

NewTxTogItme& BuildTier(tk::Node& parent, int slot, tk::Vec2 pos, tk::ToggleGroup& group) {
    auto& face = ui::Image(parent, "NewTxTogItme" + std::to_string(slot), kTierCard, pos, {290, 190});
    face.raycastTarget = true;  // the card is what a finger presses to choose the tier
    tk::Node& node = face.GetNode();
    auto& item = node.AddComponent<NewTxTogItme>();
    item.face = &face;
    // The amount is kept in fen, the unit of the balance check and of the request; only the label
    // is in yuan. `slot` must be a valid index into kTierFen.
    item.money = wallet::kTierFen[static_cast<std::size_t>(slot)];
    item.toggle = &node.AddComponent<tk::Toggle>();
    item.toggle->SetGroup(&group);
    item.moneyTxt = &ui::Label(node, "moneyTxt", wallet::YuanGeneral(item.money) + "元", {0, -46}, 58, kTierLabel, {270, 80});
    item.moneyTxt->bold = true;
    auto& badge = ui::Image(node, "badge", "ui/button_red", {0, 80}, {230, 52});
    // The badge lies on the card, so it must let presses through to the toggle.
    badge.raycastTarget = false;
    item.countTxt = &ui::Label(badge.GetNode(), "countTxt", "", {0, 2}, 28, tk::Color::White(), {220, 44});
    return item;
}

// Builds a hidden dialog and hands its body and button back through the two out-parameters,
// neither of which may be null. The button is left unnamed for the caller to name.
tk::Node& OutcomePanel(tk::Node& root, std::string name, std::string title, std::string body, std::string button,
                       tk::Node** bodyOut, tk::Button** buttonOut) {
    tk::Node& panel = ui::Empty(root, std::move(name), {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    ui::Dimmer(panel);
    auto& bodyImage = ui::Image(panel, "body", "ui/panel", {0, 80}, {800, 720});
    tk::Node& b = bodyImage.GetNode();
    ui::Image(b, "banner", "ui/banner", {0, 300}, {680, 170});
    ui::Outlined(ui::Label(b, "title", std::move(title), {0, 310}, 66, kCream, {560, 100}), kOutline, 5).bold = true;
    ui::Image(b, "glow", "ui/glow", {0, 70}, {360, 360});
    ui::Image(b, "icon", "ui/redpacket", {0, 70}, {150, 190});
    // The label is created empty and filled afterwards, because wrapping needs its font size and
    // its width of 680.
    SetWrapped(ui::Label(b, "Text", "", {0, -130}, 40, kBrown, {680, 120}), body);
    *buttonOut = &ui::Button(b, "", "ui/button_yellow", {0, -260}, {420, 130}, std::move(button), 50);
    *bodyOut = &b;
    panel.SetActive(false);
    return panel;
}

}  // namespace

tk::Node& BuildTiXianPanel(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "TiXianPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& panel = root.AddComponent<TiXianPanel>();
    // Takes presses on the empty areas, so they do not reach what lies behind the panel.
    ui::Image(root, "bg", "ui/bg", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight}).raycastTarget = true;

    // Title bar.
    ui::Image(root, "titleBar", "ui/banner", {0, 830}, {760, 180});
    ui::Outlined(ui::Label(root, "title", "提现", {0, 840}, 72, kCream, {400, 100}), kOutline, 5).bold = true;
    panel.back_btn = &ui::Button(root, "back_btn", "ui/close", {460, 860}, {96, 96});

    // Balance card.
    auto& card = ui::Image(root, "balanceCard", "ui/panel", {0, 560}, {960, 360});
    tk::Node& c = card.GetNode();
    ui::Label(c, "balanceTitle", "我的现金（元）", {0, 110}, 40, kBrown, {600, 60});
    panel.yuanTxt = &ui::Outlined(ui::Label(c, "yuanTxt", "0", {0, 20}, 96, tk::Color::Rgb(240, 70, 50), {700, 120}),
                                  tk::Color::White(), 3);
    panel.yuanTxt->bold = true;
    ui::Image(c, "coinIcon", "ui/coin", {-200, -100}, {56, 56});
    ui::Label(c, "coinTitle", "金币", {-120, -100}, 36, kBrown, {110, 56});
    panel.coinTxt = &ui::Label(c, "coinTxt", "0", {20, -100}, 36, kBrown, {200, 56});
    panel.coinTxt->align = tk::TextAlign::Left;
    ui::Label(c, "moneyTitle", "可提现(元)", {200, -100}, 36, kBrown, {200, 56});
    panel.moneyTxt = &ui::Label(c, "money", "0", {360, -100}, 36, kBrown, {120, 56});
    panel.recordBtn = &ui::Button(c, "recordBtn", "ui/button_gray", {360, 120}, {190, 70}, "提现记录", 30);

    // The six tiers, two rows of three.
    ui::Label(root, "tierTitle", "选择提现金额", {0, 320}, 44, tk::Color::White(), {600, 70});
    auto& group = root.AddComponent<tk::ToggleGroup>();
    for (int slot = 0; slot < wallet::kTierSlots; ++slot) {
        // Slot 4 gives 4 % 3 = 1, so x = -320 + 320 = 0 and y = -60: the middle of the lower row.
        const float x = -320.0f + 320.0f * static_cast<float>(slot % 3);
        const float y = slot < 3 ? 160.0f : -60.0f;
        panel.newToggles.push_back(&BuildTier(root, slot, {x, y}, group));
    }

    panel.tixian_btn = &ui::Button(root, "tixian_btn", "ui/button_yellow", {0, -280}, {600, 150}, "立即提现", 60);
    auto& rules = ui::Label(root, "rules",
                            "提现说明：\n1. 每档每日可提现次数有限，请先提现低档位\n2. 提现将在1-3个工作日内到账微信零钱\n"
                            "3. 首次提现需观看视频解锁",
                            {0, -560}, 34, kCream, {920, 260});
    rules.align = tk::TextAlign::Left;

    // The first-visit guide over the withdraw button.
    panel.mask = &ui::Empty(root, "mask", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    // A child of the mask, so it hides with it; the hand belongs to the root and has to be
    // switched separately.
    panel.newGurid = &ui::Outlined(ui::Label(*panel.mask, "newGurid", "", {0, -400}, 40, kCream, {600, 60}), kOutline, 3);
    panel.hand = &ui::Image(root, "hand", "ui/hand", {170, -350}, {140, 140}).GetNode();
    // The hand overlaps the withdraw button and would otherwise catch the press it points at.
    panel.hand->GetComponent<tk::Image>()->raycastTarget = false;

    // Outcome panels.
    OutcomePanel(root, "tXSussPanel", "提现成功", "提现申请已提交，请留意微信零钱到账", "继续游戏", &panel.txsussPanel,
                 &panel.goDaTi);
    panel.tXSussPanel = root.Find("tXSussPanel");
    panel.goDaTi->GetNode().SetName("goDaTi");
    // The body pointer is not kept, because ShowTipPanel and CloseTipPanel look it up as child 1.
    tk::Node* tipBody = nullptr;
    OutcomePanel(root, "txTipPanel", "温馨提示", "继续闯关可以获得更多现金红包", "继续游戏", &tipBody, &panel.goDaTi2);
    panel.txTipPanel = root.Find("txTipPanel");
    panel.goDaTi2->GetNode().SetName("goDaTi2");
    tk::Node* mantalBody = nullptr;
    OutcomePanel(root, "mantalPanel", "提示", "提现正在处理中，请稍后再试", "返回", &mantalBody, &panel.mantalBackBtn);
    panel.mantalPanel = root.Find("mantalPanel");
    panel.mantalBackBtn->GetNode().SetName("mantalBackBtn");

    // Added after the outcome panels, so these two come later among the root's children.
    panel.failurePanel = BuildFailurePanel(root).GetComponent<FailurePanel>();
    panel.videoCountPanel = BuildVideoCountPanel(root).GetComponent<VideoCountPanel>();
    BuildTxRecords(panel, root);
    return root;
}

}  // namespace gp
