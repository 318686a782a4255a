/*
 * Keeps the level milestones in the preference store and draws them on a panel and on its entry
 * button. A passed level enters through IsComplete, which writes bars and states in one batch and
 * then refreshes whichever views exist; a press enters through Receive, which marks the claim and
 * then opens the red packet. The views hold no truth of their own: they reload the states through
 * LoadStates whenever they redraw. Milestones are addressed by index throughout, so the panel's
 * rows, the stored states and the target table must share one order.
 */
#include "daily/TargetReward.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "app/AppKeys.h"
#include "app/EntryDock.h"
#include "app/Feature.h"
#include "app/Game.h"
#include "app/PanelLoader.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Toast.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "daily/MilestoneRules.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
constexpr const char* kObjectName = "TargetReward";
// The plain red packet's bonus source for a milestone.
constexpr int kMilestoneBonus = 8;
inline constexpr plat::PrefKey<std::string> kRecord{"TargetReward"};
inline constexpr plat::PrefKey<std::string> kTipsIsOpen{"TipsIsOpen"};
inline constexpr plat::PrefKey<std::string> kAllResult{"AllResult"};

std::size_t At(int i) { return static_cast<std::size_t>(i); }
int TargetOf(int i) { return milestones::kTargets[At(i)]; }
// Serves both as the row's node name and as the start of its fill key, for example TargetItem25
// and TargetItem25_Fill.
std::string ItemName(int i) { return "TargetItem" + std::to_string(TargetOf(i)); }
std::string FillKey(int i) { return ItemName(i) + "_Fill"; }
std::string LevelTrueKey(int i) { return "LevelTrue" + std::to_string(TargetOf(i)); }

// The flag is stored as text, and a missing key reads as not finished. Panel and entry both test
// it before showing anything.
bool AllClaimed() { return plat::Get(Svc().prefs, kAllResult, "") == "True"; }

// The stored states; a milestone whose "LevelTrue" key is set reads as claimed.
milestones::States LoadStates() {
    auto& prefs = Svc().prefs;
    milestones::States states{};
    if (prefs.Has(kRecord.name)) states = milestones::ParseStates(plat::Get(prefs, kRecord, ""));
    // The per-milestone key overrides the record, so a claim still holds if the record is absent
    // or carries an older state for it.
    for (int i = 0; i < milestones::kCount; ++i) {
        if (prefs.GetInt(LevelTrueKey(i), 0) == 1) states[At(i)] = milestones::kClaimed;
    }
    return states;
}

// Inside the caller's batch: the record and the tip flag that follows from it.
void SaveStates(const milestones::States& states) {
    auto& prefs = Svc().prefs;
    plat::Set(prefs, kRecord, milestones::StatesJson(states));
    // The flag is derived from the same states as the record, so writing both here keeps them from
    // drifting apart.
    plat::Set(prefs, kTipsIsOpen, TrueFalse(milestones::AnyClaimable(states)));
}

// Levels passed so far by the highest level reached, for the labels.
int LevelsDone() {
    // The stored maximum can lag behind the level in play, so the larger one counts. The current
    // level itself is not yet passed: a highest level of 11 means 10 done.
    int highest = std::max(plat::Get(Svc().prefs, kMaxLevelKey, T.level), T.level);
    return std::max(0, highest - 1);
}

}  // namespace

// --- milestone

void TargetRewardItem::Awake() {
    // The lower bound of 1 keeps a target of zero from dividing by zero; a target of 25 gives
    // 0.04.
    addValue = 1.0f / static_cast<float>(std::max(1, targetCount));
    if (receiveBtn) {
        receiveBtn->AddListener([this] {
            T.ButtonSound();
            if (!targetReward) return;
            // The row does not store its index; its position in receiveBtns is the milestone index
            // that Receive expects.
            auto it = std::ranges::find(targetReward->receiveBtns, this);
            if (it != targetReward->receiveBtns.end()) {
                targetReward->Receive(static_cast<int>(it - targetReward->receiveBtns.begin()));
            }
        });
    }
}

void TargetRewardItem::SetItemState(int state) {
    itemState = state;
    isReceive = state == milestones::kClaimable;
    if (redImg) redImg->SetActive(state == milestones::kClaimable);
    if (okImg) okImg->SetActive(state == milestones::kClaimed);
    if (haveRe) haveRe->SetActive(state == milestones::kClaimed);
    if (receiveBtn) {
        // An unfinished milestone keeps its gray button, because pressing it brings up the hint in
        // Receive. Once claimed, the check mark and label take the button's place.
        receiveBtn->GetNode().SetActive(state != milestones::kClaimed);
        if (auto* image = receiveBtn->GetNode().GetComponent<tk::Image>()) {
            image->sprite = state == milestones::kClaimable ? "ui/button_yellow" : "ui/button_gray";
        }
    }
    if (receiveTxt) receiveTxt->text = state == milestones::kClaimable ? "领取" : "未完成";
}

void TargetRewardItem::ShowProgress(int done) {
    oldCount = done;
    // The label count stops at the target: 12 levels done against a target of 10 shows as 10,
    // while oldCount keeps the full 12.
    const int shown = std::min(done, targetCount);
    if (value) value->fillAmount = milestones::BarFill(targetCount, done);
    if (text) text->text = milestones::ProgressLabel(shown, targetCount);
}

// --- panel

void TargetReward::Awake() {
    Instance = GetHandle<TargetReward>();
    // The panel borrows the entry's node and tip marker. Without an entry both stay null, and the
    // later uses check for that.
    if (auto* entry = TargetRewardEntry::Instance.Get()) {
        btn = &entry->GetNode();
        tip = entry->tip;
    }
    // A row's press does nothing until this link is set, since its listener returns early on a
    // null targetReward.
    for (auto* item : receiveBtns) item->targetReward = this;
    if (closeBtn) {
        closeBtn->AddListener([this] {
            T.ButtonSound();
            SetTransform(false);
        });
    }
}

// Runs on each activation, so SetTransform(true) needs only to activate the node to get fresh rows
// and the opening animation.
void TargetReward::OnEnable() {
    if (AllClaimed()) {
        CloserGame();
        return;
    }
    Refresh();
    if (body) Tools::OpenPanelAnimator(*body);
}

void TargetReward::Refresh() {
    const milestones::States states = LoadStates();
    const int done = LevelsDone();
    for (std::size_t i = 0; i < receiveBtns.size() && i < states.size(); ++i) {
        receiveBtns[i]->ShowProgress(done);
        receiveBtns[i]->SetItemState(states[i]);
    }
    CanReceive();
}

// Judges by the stored states rather than by the rows, and Refresh ends with it, so the marker
// goes out after the last waiting claim is taken.
bool TargetReward::CanReceive() {
    const bool shows = milestones::AnyClaimable(LoadStates());
    if (tip) tip->SetActive(shows);
    return shows;
}

void TargetReward::SetTransform(bool isOpen) {
    if (isOpen) {
        GetNode().SetActive(true);
        return;
    }
    if (!body) {
        GetNode().SetActive(false);
        return;
    }
    // The node is deactivated after the closing animation. The callback holds a handle instead of
    // a pointer because the node may be gone by then.
    Tools::ClosePanelAnimator(*body, [handle = GetNode().GetHandle()] {
        if (auto* n = handle.Get()) n->SetActive(false);
    });
}

void TargetReward::CloserGame() {
    GetNode().SetActive(false);
    if (btn) btn->SetActive(false);
}

void TargetReward::Receive(int index) {
    if (index < 0 || index >= milestones::kCount) return;
    const int target = TargetOf(index);
    // The states are reloaded from the store instead of trusting the row's itemState, so a second
    // press after a claim finds kClaimed and pays nothing.
    milestones::States states = LoadStates();
    if (states[At(index)] != milestones::kClaimable) {
        ShowToast("完成" + std::to_string(target) + "关领取红包");
        return;
    }
    const bool last = index == milestones::kCount - 1;
    {
        auto& prefs = Svc().prefs;
        // The scope ends the batch before any redraw or panel opening. The record, the LevelTrue
        // mark and the owed red packet belong together: splitting them could leave a mark without
        // its payment or a payment without its mark.
        plat::PrefBatch batch(prefs);
        states[At(index)] = milestones::kClaimed;
        SaveStates(states);
        prefs.SetInt(LevelTrueKey(index), 1);
        if (last) plat::Set(prefs, kAllResult, "True");
        RunOpener("OweGiveHB", kMilestoneBonus);
    }
    spdlog::info("milestone {} claimed", target);
    if (last) {
        CloserGame();
    } else {
        Refresh();
    }
    // Opened last, after the claim is stored and this panel has been redrawn or closed.
    RunOpener("GiveHBPanel", kMilestoneBonus);
}

void TargetReward::IsComplete(int level) {
    auto& prefs = Svc().prefs;
    // This must still be the maximum from before the passed level. If the caller had already
    // raised it to `level`, bars for targets of level - 1 and above would not be written.
    const int maxLevel = plat::Get(prefs, kMaxLevelKey, 0);
    milestones::States states = LoadStates();
    {
        plat::PrefBatch batch(prefs);
        for (int i = 0; i < milestones::kCount; ++i) {
            // A level not above the highest one reached moves no bar.
            if (TargetOf(i) < level - 1 || maxLevel < level) {
                // Passed levels are one less than the new current level: reaching level 6 records
                // 5 passed, half of the target of 10.
                prefs.SetFloat(FillKey(i), milestones::BarFill(TargetOf(i), level - 1));
            }
        }
        const int due = milestones::DueMilestone(level);
        // The guard sees both the state and the LevelTrue mark, so replaying a milestone level
        // does not have to reopen a claimed one.
        if (due >= 0 && milestones::MayBecomeClaimable(states[At(due)], prefs.GetInt(LevelTrueKey(due), 0))) {
            states[At(due)] = milestones::kClaimable;
            spdlog::info("milestone {} is claimable", TargetOf(due));
        }
        SaveStates(states);
    }
    // A hidden panel is skipped because OnEnable refreshes it anyway. The entry is refreshed
    // separately, so its marker works before the panel has ever been made.
    if (auto* panel = Instance.Get(); panel && panel->GetNode().ActiveInHierarchy()) panel->Refresh();
    if (auto* entry = TargetRewardEntry::Instance.Get()) entry->Refresh();
}

void TargetReward::Open() {
    if (AllClaimed()) return;
    // An existing panel is reactivated; loading happens just when the instance handle is empty.
    if (auto* panel = Instance.Get()) {
        panel->SetTransform(true);
        return;
    }
    LoadGamePanel(kObjectName);
}

// --- entry

void TargetRewardEntry::Awake() {
    Instance = GetHandle<TargetRewardEntry>();
    if (button) {
        button->AddListener([] {
            T.ButtonSound();
            TargetReward::Open();
        });
    }
    Refresh();
}

void TargetRewardEntry::Refresh() {
    if (AllClaimed()) {
        GetNode().SetActive(false);
        return;
    }
    if (tip) tip->SetActive(milestones::AnyClaimable(LoadStates()));
}

void BuildTargetRewardEntry(tk::Node& gameView) {
    tk::Button& button = AddEntry(gameView, kLevelTargetSlot, "OpenTargetReward", "icon/target", "闯关奖励");
    auto& entry = button.GetNode().AddComponent<TargetRewardEntry>();
    entry.button = &button;
    entry.tip = &ui::Image(button.GetNode(), "tip", "ui/reddot", {34, 34}, {30, 30}).GetNode();
    // Starts hidden; TargetRewardEntry::Refresh decides from the stored states whether it shows.
    entry.tip->SetActive(false);
}

// --- template

tk::Node& BuildTargetReward(tk::Node& parent) {
    const tk::Color titleColor = tk::Color::Rgb(255, 236, 170);
    const tk::Color titleOutline = tk::Color::Rgb(150, 60, 20);
    const tk::Color ink = tk::Color::Rgb(110, 60, 30);

    tk::Node& root = ui::Empty(parent, kObjectName, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    ui::Dimmer(root);
    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 0}, {940, 1280});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 590}, {720, 180});
    ui::Outlined(ui::Label(body, "title", "闯关奖励", {0, 600}, 72, titleColor, {560, 100}), titleOutline, 5).bold = true;
    ui::Label(body, "info", "通关指定关卡即可领取红包", {0, 470}, 36, ink, {800, 60});

    std::vector<TargetRewardItem*> items;
    float y = 350;
    // Rows are 150 high and step down by 165, leaving gaps of 15; the sixth sits at 350 - 5 * 165
    // = -475.
    for (int i = 0; i < milestones::kCount; ++i, y -= 165) {
        auto& rowImage = ui::Image(body, ItemName(i), "ui/kuang", {0, y}, {840, 150});
        tk::Node& row = rowImage.GetNode();
        auto& item = row.AddComponent<TargetRewardItem>();
        item.targetCount = TargetOf(i);
        ui::Image(row, "icon", "ui/redpacket", {-350, 0}, {96, 110});
        auto& name = ui::Label(row, "name", "通关" + std::to_string(item.targetCount) + "关", {-180, 34}, 38, ink, {200, 56});
        name.align = tk::TextAlign::Left;
        name.bold = true;
        auto& bar = ui::Image(row, "bar", "ui/bar_bg", {-60, -30}, {440, 30});
        item.value = &ui::Image(bar.GetNode(), "value", "ui/bar_fill", {0, 0}, {440, 30});
        item.value->fillMethod = tk::FillMethod::Horizontal;
        item.value->fillAmount = 0;
        item.text = &ui::Label(row, "text", "", {60, 34}, 28, ink, {250, 50});
        item.receiveBtn = &ui::Button(row, "receiveBtn", "ui/button_gray", {300, 0}, {190, 96});
        item.receiveTxt = &ui::Outlined(ui::Label(item.receiveBtn->GetNode(), "Text", "未完成", {0, 0}, 36), titleOutline, 2);
        item.redImg = &ui::Image(item.receiveBtn->GetNode(), "redImg", "ui/reddot", {86, 38}, {28, 28}).GetNode();
        item.okImg = &ui::Image(row, "okImg", "ui/check", {300, 0}, {86, 86}).GetNode();
        item.haveRe = &ui::Label(row, "haveRe", "已领取", {300, -46}, 28, ink, {190, 40}).GetNode();
        item.redImg->SetActive(false);
        item.okImg->SetActive(false);
        item.haveRe->SetActive(false);
        items.push_back(&item);
    }

    auto& panel = root.AddComponent<TargetReward>();
    // The build order becomes the milestone index used by Refresh and Receive, so rows must not be
    // sorted or skipped.
    panel.receiveBtns = std::move(items);
    panel.body = &body;
    panel.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {420, 600}, {96, 96});
    return root;
}

}  // namespace gp
