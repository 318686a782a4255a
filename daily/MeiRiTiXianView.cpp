/*
 * Shows the stored daily tasks and carries a claim from the button press to the payout. A row's
 * button goes through NextTarget to AskVideo, which asks for the video and remembers the task
 * number; the answer comes back through VideoCallback, and Grant then claims the level and counts
 * the video. The preference store holds the real state: rows keep copies that Init reloads after a
 * change. The builders at the end join rows, task list and view with plain pointers under one root
 * node.
 */
#include "daily/MeiRiTiXianView.h"

#include <spdlog/spdlog.h>

#include "app/BalanceLabel.h"
#include "app/Feature.h"
#include "app/Game.h"
#include "app/EntryDock.h"
#include "app/GameRoot.h"
#include "app/PanelLoader.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "app/Toast.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "daily/MeiRiRenWu.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// The host sends the claim video's outcome to the task list by this name.
constexpr const char* kItemMangerName = "ItemManger";
// An index from 0, as AddMeiRiRenWu takes it, while AskVideo and askedTask_ use task numbers from
// 1.
constexpr int kVideoTask = 2;  // task "3": videos watched
constexpr int kPayoffDouble = 2;

plat::LocalDateTime Today() { return Svc().clock.Local(); }
const MeiRiTask& TaskOf(int taskIndex) { return MeiRiTasks()[static_cast<std::size_t>(taskIndex)]; }
}  // namespace

// --- the tasks

void ItemController::Init() {
    TaskState state = MeiRiRenWu::Load(Svc().prefs, taskIndex);
    const MeiRiTask& task = TaskOf(taskIndex);
    // The second test also covers a task without targets and one whose last target is reached but
    // not yet claimed, so isTask can be true while the claim button still shows.
    isTask = state.hbType == kFinished || state.AllLevelsReached(task);
    currentTask = state.record.currentTask;
    index = state.index;
    isFinsh = state.record.isfinsh;
    hbType_ = state.hbType;
    // Both calls draw from the copies above, so they come after them.
    RefreshText();
    SetState();
}

// Only progress and level are filled in; hbType stays at its default, so the text must not depend
// on it.
void ItemController::RefreshText() {
    if (!taskText) return;
    TaskState state;
    state.record.currentTask = currentTask;
    state.index = index;
    taskText->text = MeiRiRenWu::Text(TaskOf(taskIndex), state);
}

void ItemController::SetState() {
    // One picture at a time: finished, claimable or in progress.
    const std::size_t shown = hbType_ == kFinished ? 2 : hbType_ == kClaimable ? 1 : 0;
    // Slot 1 is the claim button itself, so hiding it also takes away the way to claim. Empty
    // slots are skipped.
    for (std::size_t i = 0; i < obj.size(); ++i) {
        if (obj[i]) obj[i]->SetActive(i == shown);
    }
}

void ItemController::SetTaskProgress(int) {
    MeiRiRenWu::AddProgress(Svc().prefs, taskIndex, Today());
    Init();
}

// Claims nothing yet. The number passed is taskIndex + 1 because 0 means "no task" in askedTask_.
// The report goes out for each press, including one held back by the guard.
void ItemController::NextTarget() {
    T.ButtonSound();
    if (auto* manager = ItemManger::Instance.Get()) manager->AskVideo(taskIndex + 1);
    T.Report("payoff_click");
}

// The row is reloaded whatever the result, since a claim moves the task to its next level, which
// may be claimable at once.
bool ItemController::JudgeOnClick() {
    const bool claimed = MeiRiRenWu::Claim(Svc().prefs, taskIndex, Today());
    Init();
    return claimed;
}

// --- the task list

void ItemManger::Awake() {
    Instance = GetHandle<ItemManger>();
    RegisterMessage("VideoCallback", [this](const std::string& status) { VideoCallback(status); });
}

void ItemManger::Update(float dt) { gate.Update(dt, *this); }

void ItemManger::RefreshAll() {
    for (ItemController* item : itemControllers) item->Init();
    if (meiRiTiXianView) {
        meiRiTiXianView->ShowHBNum();
        meiRiTiXianView->ShowYuE();
    }
}

void ItemManger::AskVideo(int taskNumber) {
    // In test mode the grant follows at once without a video; askedTask_ is set first because
    // Grant reads it.
    if (auto* root = GameRoot::Instance.Get(); root && root->istest) {
        askedTask_ = taskNumber;
        Grant();
        return;
    }
    // Only a press that really asks names the task: a press inside the guard shows the tip
    // and must not redirect the answer to the video already asked for.
    const bool asks = gate.isthreeOk;
    // The guard's state is read before this call, so that it describes the moment of the press and
    // not what the press made of it.
    gate.Press(kItemMangerName, [] {
        ShowToast("广告还未加载好");
    });
    // If task 2 was asked for and row 5 is pressed inside the guard, askedTask_ stays 2 and the
    // answer still belongs to task 2.
    if (asks) askedTask_ = taskNumber;
}

void ItemManger::VideoCallback(const std::string& status) {
    switch (gate.OnStatus(status, true)) {
        case ViewVideoGate::Outcome::Granted: Grant(); break;
        case ViewVideoGate::Outcome::Failed:
        case ViewVideoGate::Outcome::NoAd: break;
        case ViewVideoGate::Outcome::Ignored:
            spdlog::info("daily task video answered '{}': nothing granted", status);
            break;
    }
}

void ItemManger::Grant() {
    const int number = askedTask_;
    // Cleared before anything is paid, so one request claims at most once. A second grant finds 0
    // and claims nothing, though it still counts a watched video.
    askedTask_ = 0;
    auto& prefs = Svc().prefs;
    {
        // The claim, the watched video and the doubling view's first payment stand or fall together.
        plat::PrefBatch batch(prefs);
        bool claimed = false;
        if (number >= 1 && number <= kMeiRiTaskCount) {
            ItemController* item = nullptr;
            for (ItemController* candidate : itemControllers) {
                // Rows are matched by taskIndex, not by list position: number 3 looks for
                // taskIndex 2.
                if (candidate->taskIndex == number - 1) item = candidate;
            }
            // Without a matching row the claim goes straight to the store under the same rules, so
            // the payout does not depend on the display.
            claimed = item ? item->JudgeOnClick() : MeiRiRenWu::Claim(prefs, number - 1, Today());
        } else {
            spdlog::info("daily task video granted with no task asked for (asked for {})", number);
        }
        // Counts even when the claim failed. It follows the claim, so when task 3 itself is
        // claimed, this video counts after its level has moved on.
        AddMeiRiRenWu(kVideoTask);
        if (claimed) RunOpener("GiveHBDoubleView", kPayoffDouble);
    }
    // Rows reloaded during the claim do not know of the video counted after it, so the whole list
    // is read again.
    RefreshAll();
    T.Report("QV_ad_reward_show,place,payoff,level," + std::to_string(T.reportlevel));
}

// --- the view

void MeiRiTiXianView::Awake() { Instance = GetHandle<MeiRiTiXianView>(); }

void MeiRiTiXianView::OnEnable() {
    if (main) Tools::OpenPanelAnimator(*main);
    // RefreshAll updates the balance and the count too when the list knows its view; the two calls
    // below also serve a view without a list.
    if (itemManger) itemManger->RefreshAll();
    ShowYuE();
    ShowHBNum();
    T.Report("payoff_show");
}

void MeiRiTiXianView::ShowYuE() {
    if (auto* label = playerYuE ? playerYuE->GetNode().GetComponent<BalanceLabel>() : nullptr) label->Show();
}

void MeiRiTiXianView::ShowHBNum() {
    hbNum = MeiRiRenWu::HBNum(Svc().prefs);
    if (meiRiTiXianHBNum) meiRiTiXianHBNum->text = "今日已领取红包：" + std::to_string(hbNum) + "个";
}

void MeiRiTiXianView::AddHBNum() {
    // The count is stored first and the text then read back from the store, so the label shows the
    // capped value.
    MeiRiRenWu::AddHBNum(Svc().prefs);
    ShowHBNum();
}

void MeiRiTiXianView::OpenWeiXin() {
    T.ButtonSound();
    RunOpener("WithdrawalPanel");
}

void MeiRiTiXianView::CloseView() {
    T.ButtonSound();
    if (!main) {
        GetNode().SetActive(false);
        return;
    }
    // The animation ends later, when the view may be gone; the handle then yields null, where a
    // captured this would dangle.
    Tools::ClosePanelAnimator(*main, [handle = GetHandle<MeiRiTiXianView>()] {
        if (auto* view = handle.Get()) view->GetNode().SetActive(false);
    });
}

void MeiRiTiXianEntry::Start() { MeiRiRenWu::DayStart(Svc().prefs, Today()); }

void OpenMeiRiTiXianView() {
    T.ButtonSound();
    if (auto* view = MeiRiTiXianView::Instance.Get()) {
        // Activating the node runs OnEnable, which reloads rows and figures, so a view shown again
        // is up to date.
        view->GetNode().SetActive(true);
        return;
    }
    LoadGamePanel("MeiRiTiXianView");
}

// --- templates

void BuildMeiRiTiXianEntry(tk::Node& gameView) {
    tk::Button& entry = AddEntry(gameView, kMeiRiTiXianSlot, "OpenMeiRiTiXianView", "icon/meiri_tixian", "每日提现");
    entry.GetNode().AddComponent<MeiRiTiXianEntry>();
    entry.AddListener(OpenMeiRiTiXianView);
}

namespace {
const tk::Color kTitleColor = tk::Color::Rgb(255, 236, 170);
const tk::Color kTitleOutline = tk::Color::Rgb(150, 30, 40);
const tk::Color kBodyText = tk::Color::Rgb(110, 60, 30);
const tk::Color kMoney = tk::Color::Rgb(230, 50, 40);

constexpr float kRowTop = 300;
constexpr float kRowStep = 128;

ItemController& BuildTaskRow(tk::Node& list, int taskIndex) {
    const MeiRiTask& task = TaskOf(taskIndex);
    // Index 0 sits at 300 and index 6 at 300 − 768 = −468; rows 112 high at a step of 128 leave 16
    // between them.
    const float y = kRowTop - kRowStep * static_cast<float>(taskIndex);
    auto& row = ui::Image(list, std::string(task.number), "ui/panel_dark", {0, y}, {880, 112});
    row.cornerRadius = 20;
    auto& item = row.GetNode().AddComponent<ItemController>();
    item.taskIndex = taskIndex;
    ui::Image(row.GetNode(), "icon", "ui/redpacket", {-380, 0}, {70, 80});
    tk::Text& text = ui::Label(row.GetNode(), "taskText", "", {-70, 0}, 38, tk::Color::White(), {520, 90});
    text.align = tk::TextAlign::Left;
    item.taskText = &text;

    // The three state nodes share one position, so SetState must leave exactly one of them active.
    item.obj[0] = &ui::Image(row.GetNode(), "obj0", "ui/button_gray", {330, 0}, {190, 84}).GetNode();
    ui::Label(*item.obj[0], "Text", "进行中", {0, 2}, 34, tk::Color::White(), {180, 70});
    tk::Button& claim = ui::Button(row.GetNode(), "NextTarget", "ui/button_yellow", {330, 0}, {190, 84});
    ui::Image(claim.GetNode(), "video", "icon/video", {-58, 2}, {46, 46});
    ui::Outlined(ui::Label(claim.GetNode(), "Text", "领取", {22, 2}, 36, tk::Color::White(), {110, 70}),
                 tk::Color::Rgb(170, 90, 10), 2);
    // The reference stays valid because the button is a child of the row node that owns the item.
    claim.AddListener([&item] { item.NextTarget(); });
    item.obj[1] = &claim.GetNode();
    item.obj[2] = &ui::Image(row.GetNode(), "obj2", "ui/button_gray", {330, 0}, {190, 84}).GetNode();
    ui::Label(*item.obj[2], "Text", "已完成", {0, 2}, 34, tk::Color::Rgb(255, 240, 190), {180, 70});
    // Until Init has run, the row shows as in progress and cannot be pressed.
    item.obj[1]->SetActive(false);
    item.obj[2]->SetActive(false);
    return item;
}
}  // namespace

tk::Node& BuildMeiRiTiXianView(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "MeiRiTiXianView", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& view = root.AddComponent<MeiRiTiXianView>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "main", "ui/panel", {0, 20}, {980, 1560});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    view.main = &body;
    ui::Image(body, "banner", "ui/banner", {0, 720}, {760, 190});
    ui::Outlined(ui::Label(body, "title", "每日提现", {0, 730}, 76, kTitleColor, {600, 110}), kTitleOutline, 5).bold = true;

    ui::Label(body, "yuELabel", "我的红包余额", {0, 590}, 40, kBodyText, {600, 60});
    ui::Image(body, "coin", "ui/coin", {-250, 505}, {80, 80});
    view.playerYuE = &ui::Outlined(ui::Label(body, "playerYuE", "0.0000元", {30, 505}, 72, kMoney, {520, 100}),
                                   tk::Color::White(), 3);
    view.playerYuE->bold = true;
    FollowBalance(*view.playerYuE, 4);
    view.meiRiTiXianHBNum = &ui::Label(body, "meiRiTiXianHBNum", "", {0, 420}, 36, kBodyText, {800, 56});

    tk::Node& list = ui::Empty(body, "ItemManger", {0, 0}, {900, 900});
    auto& manager = list.AddComponent<ItemManger>();
    // List and view point at each other: the list updates the view's figures after a claim, the
    // view refreshes the list when it opens.
    manager.meiRiTiXianView = &view;
    view.itemManger = &manager;
    // Rows are added in index order, which keeps each taskIndex equal to its position in
    // itemControllers.
    for (int i = 0; i < kMeiRiTaskCount; ++i) manager.itemControllers.push_back(&BuildTaskRow(list, i));

    tk::Button& weixin = ui::Button(body, "OpenWeiXin", "ui/button_green", {0, -665}, {480, 130});
    ui::Outlined(ui::Label(weixin.GetNode(), "Text", "微信提现", {0, 4}, 52, tk::Color::White(), {400, 90}),
                 tk::Color::Rgb(20, 100, 40), 3);
    weixin.AddListener([&view] { view.OpenWeiXin(); });

    tk::Button& close = ui::Button(body, "CloseView", "ui/close", {430, 730}, {84, 84});
    close.AddListener([&view] { view.CloseView(); });
    return root;
}

}  // namespace gp
