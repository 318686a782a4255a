/*
 * Shows the daily tasks as rows and lets each finished one be claimed once a day. Awake reads the
 * records from the data file, Start makes the rows, and Refresh redraws them from the day's counts
 * and claim marks. ItemID ties a row to its record and also forms the key of its claim mark, so
 * the order of the records matters. A press on an unfinished task closes the panel; on a finished
 * one it stores the mark, credits the novice benefits and redraws.
 */
#include "daily/DailyTask.h"

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/NoviceBenefitsEnter.h"
#include "app/PanelLoader.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Toast.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "daily/DailyCounts.h"
#include "platform/core/Format.h"
#include "platform/core/PrefStore.h"
#include "platform/core/ResourceStore.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
constexpr const char* kObjectName = "DailyTask";
const tk::Color kInk = tk::Color::Rgb(110, 60, 30);
const tk::Color kOutline = tk::Color::Rgb(150, 60, 20);

tk::Node& BuildDayTab(tk::Node& parent) {
    return ui::Button(parent, "day", "ui/button_gray", {0, 0}, {122, 72}, "1天", 30).GetNode();
}

tk::Node& BuildTaskRow(tk::Node& parent) {
    tk::Node& row = ui::Image(parent, "row", "ui/kuang", {0, 0}, {880, 160}).GetNode();
    auto& item = row.AddComponent<taskItem>();
    item.icon = &ui::Image(row, "icon", "ui/coin", {-380, 0}, {84, 84});
    item.taskStr = &ui::Label(row, "taskStr", "", {-90, 34}, 36, kInk, {440, 56});
    item.taskStr->align = tk::TextAlign::Left;
    item.taskStr->bold = true;
    auto& bar = ui::Image(row, "bar", "ui/bar_bg", {-120, -28}, {380, 30});
    item.taskfill = &ui::Image(bar.GetNode(), "taskfill", "ui/bar_fill", {0, 0}, {380, 30});
    item.taskfill->fillMethod = tk::FillMethod::Horizontal;
    item.taskfill->fillAmount = 0;
    item.fillNum = &ui::Label(row, "fillNum", "", {130, -28}, 30, kInk, {110, 40});
    item.btn = &ui::Button(row, "btn", "ui/button_yellow", {320, 0}, {200, 96});
    item.btnTxt = &ui::Outlined(ui::Label(item.btn->GetNode(), "btnTxt", "去完成", {0, 0}, 34), kOutline, 2);
    // Lies at the same place as btn and starts hidden; Refresh shows one of the two, not both.
    item.finishTask = &ui::Empty(row, "finishTask", {320, 0}, {200, 100});
    ui::Image(*item.finishTask, "check", "ui/check", {0, 10}, {80, 80});
    ui::Label(*item.finishTask, "done", "已完成", {0, -42}, 28, kInk, {200, 40});
    item.finishTask->SetActive(false);
    return row;
}

float Target(const novice::DailyTaskRecord& r) { return r.info; }
int ProgressOf(const novice::DailyTaskRecord& r) { return DailyCounts::Today(r.name); }
// Reaching the target is enough: with a target of 3, a count of 3 is complete and 2 is not. A
// target of 0 is complete from the start.
bool Complete(const novice::DailyTaskRecord& r) { return Target(r) <= static_cast<float>(ProgressOf(r)); }
}  // namespace

void DailyTask::Awake() {
    Instance = GetHandle<DailyTask>();
    std::optional<std::string> text = Svc().resources.Text(dailyTaskTxt);
    if (!text) spdlog::error("daily task list: no data file {}", dailyTaskTxt);
    records_ = novice::ParseDailyTasks(text ? *text : "");
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // Such a row is still made, but Today answers 0 for its name, so a target above 0 is not
        // reached.
        if (!DailyCounts::IsCounter(records_[i].name)) {
            spdlog::warn("daily task list: task {} reads no counter ('{}'); its progress stays 0", i, records_[i].name);
        }
    }
    if (closeBtn) {
        closeBtn->AddListener([this] {
            T.ButtonSound();
            ClosePanel();
        });
    }
}

void DailyTask::Start() {
    if (dayParent && dayTemplate) {
        for (int d = 0; d < 7; ++d) {
            tk::Node& tab = GetScene().Instantiate(dayTemplate, *dayParent);
            tab.SetName("day_" + std::to_string(d + 1));
            // Seven tabs stand 128 apart around the middle of the parent: d = 0 lies at -384, d =
            // 3 at 0 and d = 6 at 384.
            tab.SetAnchoredPosition({static_cast<float>(d - 3) * 128.0f, 0});
            if (auto* label = tab.GetComponentInChildren<tk::Text>()) label->text = std::to_string(d + 1) + "天";
            if (auto* button = tab.GetComponent<tk::Button>()) {
                button->AddListener([this, d] {
                    T.ButtonSound();
                    nowDay = d;
                    spdlog::info("daily task list: day tab {}", d + 1);
                });
            }
            dayList.push_back(&tab);
        }
    }
    if (itemParent && itemTemplate) {
        for (std::size_t i = 0; i < records_.size(); ++i) {
            tk::Node& row = GetScene().Instantiate(itemTemplate, *itemParent);
            row.SetName("taskItem_" + std::to_string(i));
            // Rows go downwards 175 apart, which leaves 15 between rows 160 high: row 0 is at 0,
            // row 2 at -350.
            row.SetAnchoredPosition({0, -175.0f * static_cast<float>(i)});
            auto* item = row.GetComponent<taskItem>();
            // A skipped row makes positions in `items` differ from those in records_, which is why
            // ItemID and not the position finds the record.
            if (!item) continue;
            item->ItemID = static_cast<int>(i);
            if (item->btn) item->btn->AddListener([this, item] { OnTaskButton(*item); });
            items.push_back(item);
        }
    }
    // The rows exist only from here on; a Refresh before this point loops over nothing.
    Refresh();
}

// Open merely activates the node of an existing panel, so the opening animation and the redraw
// have to come from here. Counts that grew while the panel was closed then show up.
void DailyTask::OnEnable() {
    if (body) Tools::OpenPanelAnimator(*body);
    Refresh();
}

void DailyTask::Open() {
    if (auto* panel = Instance.Get()) {
        panel->GetNode().SetActive(true);
        return;
    }
    LoadGamePanel(kObjectName);
}

void DailyTask::ClosePanel() {
    if (!body) {
        GetNode().SetActive(false);
        return;
    }
    // The node is hidden only when the closing animation ends. The callback holds a handle because
    // the panel may be gone by then; in that case it does nothing.
    Tools::ClosePanelAnimator(*body, [handle = GetNode().GetHandle()] {
        if (auto* n = handle.Get()) n->SetActive(false);
    });
}

void DailyTask::Refresh() {
    auto& prefs = Svc().prefs;
    for (auto* item : items) {
        // In range because Start took ItemID from a loop over records_; the records must not be
        // replaced while rows exist.
        const auto& record = records_[static_cast<std::size_t>(item->ItemID)];
        // Must come before the claim mark is read: reading a counter rolls the day and may reset
        // the marks. In the other order, the first redraw after midnight would still see
        // yesterday's claim.
        const int progress = ProgressOf(record);
        const bool claimed = prefs.GetInt(DailyCounts::ClaimKey(item->ItemID), 0) == 1;
        const bool complete = Complete(record);
        if (item->taskStr) item->taskStr->text = record.str;
        if (item->icon) item->icon->sprite = record.name == DailyCounts::kVideos ? ad_Img : coin_Img;
        if (item->taskfill) item->taskfill->fillAmount = novice::RowFill(static_cast<float>(progress), record.info);
        if (item->fillNum) item->fillNum->text = std::to_string(progress) + "/" + plat::text::General(record.info);
        // A row has three states. With a target of 5, a count of 4 shows the yellow button, 5
        // without a mark the red claim button, and 5 with the mark set the check in place of the
        // button.
        if (item->finishTask) item->finishTask->SetActive(complete && claimed);
        if (item->btn) item->btn->GetNode().SetActive(!(complete && claimed));
        if (item->btnTxt) item->btnTxt->text = complete ? "领取奖励" : "去完成";
        if (auto* image = item->btn ? item->btn->GetNode().GetComponent<tk::Image>() : nullptr) {
            image->sprite = complete ? "ui/button_red" : "ui/button_yellow";
        }
    }
}

void DailyTask::OnTaskButton(taskItem& item) {
    T.ButtonSound();
    const auto& record = records_[static_cast<std::size_t>(item.ItemID)];
    // This also rolls the day for a task with a known counter, so the mark read below belongs to
    // the same day as the count.
    if (!Complete(record)) {
        // Not done yet: back to the board to do it.
        ClosePanel();
        return;
    }
    auto& prefs = Svc().prefs;
    const std::string key = DailyCounts::ClaimKey(item.ItemID);
    // Stops a second press from counting again; the mark holds until Roll resets it on a new day.
    if (prefs.GetInt(key, 0) == 1) return;
    {
        // The mark and the novice count belong together: a mark kept without its count would cost
        // the player the reward, as the task could not be claimed again that day.
        plat::PrefBatch batch(prefs);
        prefs.SetInt(key, 1);
        NoviceBenefitsEnter::AddTask(2);
    }
    spdlog::info("daily task list: task {} claimed", item.ItemID);
    // The claim pays no money: it counts as a finished task of the novice benefits.
    ShowToast("领取成功：新手福利的已完成任务+1");
    Refresh();
}

// --- template

tk::Node& BuildDailyTask(tk::Node& parent) {
    const tk::Color titleColor = tk::Color::Rgb(255, 236, 170);
    tk::Node& root = ui::Empty(parent, kObjectName, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    ui::Dimmer(root);
    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 0}, {980, 1360});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 630}, {720, 180});
    ui::Outlined(ui::Label(body, "title", "每日任务", {0, 640}, 72, titleColor, {560, 100}), kOutline, 5).bold = true;

    auto& panel = root.AddComponent<DailyTask>();
    panel.body = &body;
    panel.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {440, 640}, {96, 96});
    ui::Label(body, "info", "每日任务每天0点重置", {0, 510}, 34, kInk, {800, 50});
    panel.dayParent = &ui::Empty(body, "dayParent", {0, 420}, {900, 80});
    // Only the builder is kept here, as for the rows below; Start calls them once the records have
    // been read.
    panel.dayTemplate = BuildDayTab;
    panel.itemParent = &ui::Empty(body, "itemParent", {0, 270}, {880, 800});
    panel.itemTemplate = BuildTaskRow;
    return root;
}

}  // namespace gp
