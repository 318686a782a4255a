/*
 * Shows day tabs, task rows and a countdown, and pays a row's reward when its button is pressed.
 * Awake parses the targets of the days, Start makes the tabs, and CreateItems makes the rows once
 * and then refills them for the chosen day. Drawing and claiming both work out progress from the
 * shared counters and read a claimed flag stored per day and row. nowDay and day describe the tab
 * on screen and must change together, because a claim takes its key from one and its target from
 * the other.
 */
#include "daily/NoviceBenefitsPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/NoviceBenefitsEnter.h"
#include "app/PanelLoader.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/MirvoUtility.h"
#include "daily/DailyTask.h"
#include "platform/core/Format.h"
#include "platform/core/PrefStore.h"
#include "platform/core/ResourceStore.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// Serves as the node name, the name to load and the name under which the first opening is asked
// for, so the uses must stay equal.
constexpr const char* kObjectName = "NoviceBenefitsPanel";
constexpr float kRefillDelay = 0.1f;
const tk::Color kInk = tk::Color::Rgb(110, 60, 30);
const tk::Color kOutline = tk::Color::Rgb(150, 60, 20);

// Both numbers count from 0 and are joined without a separator: the third day's second row is
// "TaskItem21". Another format would lose the claims already stored.
std::string ClaimKey(int d, int row) { return "TaskItem" + std::to_string(d) + std::to_string(row); }

// The counters carry no day, so each tab measures the same totals against its own targets. An
// unknown row reads as 0 and stays unfinished.
float Progress(const NoviceCounters& c, int row) {
    switch (row) {
        case 0: return c.moneyhb;
        case 1: return static_cast<float>(c.passlevel);
        case 2: return static_cast<float>(c.finishTask);
        case 3: return static_cast<float>(c.watchVideo);
        default: return 0;
    }
}

std::optional<std::int64_t> SecondsOf(const std::string& text) {
    auto moment = plat::text::ParseDateTime(text);
    if (!moment) return std::nullopt;
    // Whole seconds; the fraction is dropped. Only differences between two such values are used,
    // so the starting point does not matter.
    return plat::ToTicks(*moment) / plat::kTicksPerSecond;
}

tk::Node& BuildDayTab(tk::Node& parent) {
    tk::Button& tab = ui::Button(parent, "day", "ui/button_gray", {0, 0}, {122, 72}, "第1天", 30);
    return tab.GetNode();
}

tk::Node& BuildTaskRow(tk::Node& parent) {
    auto& rowImage = ui::Image(parent, "row", "ui/kuang", {0, 0}, {880, 176});
    tk::Node& row = rowImage.GetNode();
    auto& item = row.AddComponent<NoviceTaskItem>();
    item.addsImg = &ui::Image(row, "addsImg", "ui/redpacket", {-385, 8}, {72, 86});
    item.addsMoney = &ui::Label(row, "addsMoney", "", {-385, -58}, 26, tk::Color::Rgb(220, 60, 40), {110, 36});
    item.taskStr = &ui::Label(row, "taskStr", "", {-90, 42}, 36, kInk, {440, 56});
    item.taskStr->align = tk::TextAlign::Left;
    item.taskStr->bold = true;
    auto& bar = ui::Image(row, "bar", "ui/bar_bg", {-120, -22}, {380, 30});
    item.fill = &ui::Image(bar.GetNode(), "fill", "ui/bar_fill", {0, 0}, {380, 30});
    item.fill->fillMethod = tk::FillMethod::Horizontal;
    item.fill->fillAmount = 0;
    item.fillNumber = &ui::Label(row, "fillNumber", "", {-120, -62}, 28, kInk, {380, 40});
    // showBtns and finish share one place; the button inside the first is hidden when the second
    // appears.
    item.showBtns = &ui::Empty(row, "showBtns", {320, 0}, {200, 100});
    item.GoFinish = &ui::Button(*item.showBtns, "GoFinish", "ui/button_yellow", {0, 0}, {200, 96});
    item.finishType = &ui::Outlined(ui::Label(item.GoFinish->GetNode(), "finishType", "去完成", {0, 0}, 34), kOutline, 2);
    item.finish = &ui::Empty(row, "finish", {320, 0}, {200, 100});
    ui::Image(*item.finish, "check", "ui/check", {0, 10}, {80, 80});
    item.finishRewardTxt = &ui::Label(*item.finish, "finishRewardTxt", "已领取", {0, -42}, 28, kInk, {200, 40});
    item.finish->SetActive(false);
    return row;
}
}  // namespace

void NoviceBenefitsPanel::Awake() {
    Instance = GetHandle<NoviceBenefitsPanel>();
    std::optional<std::string> text = Svc().resources.Text(data);
    if (!text) spdlog::error("novice benefits: no data file {}; every target reads as 0", data);
    // Without the file an empty text is parsed, so days_ is still filled and the panel can open.
    days_ = novice::ParseNoviceDays(text ? *text : "");
    // The clamp keeps the index inside days_ even when nowDay holds a value outside the range.
    day = days_[static_cast<std::size_t>(std::clamp(nowDay, 0, novice::kDays - 1))];
    if (backBtn) {
        backBtn->AddListener([this] {
            T.ButtonSound();
            ClosePanel();
        });
    }
    if (dailyTaskBtn) {
        dailyTaskBtn->AddListener([this] {
            T.ButtonSound();
            ClosePanel();
            DailyTask::Open();
        });
    }
}

void NoviceBenefitsPanel::Start() {
    if (daysParent && dayTemplate) {
        for (int d = 0; d < novice::kDays; ++d) {
            tk::Node& tab = GetScene().Instantiate(dayTemplate, *daysParent);
            tab.SetName("day_" + std::to_string(d + 1));
            // Tab 0 sits at −384 and tab 3 in the centre, 128 apart.
            tab.SetAnchoredPosition({static_cast<float>(d - 3) * 128.0f, 0});
            if (auto* label = tab.GetComponentInChildren<tk::Text>()) label->text = "第" + std::to_string(d + 1) + "天";
            if (auto* button = tab.GetComponent<tk::Button>()) {
                // d is captured by value, so each tab keeps its own day after the loop has moved
                // on.
                button->AddListener([this, d] {
                    T.ButtonSound();
                    OnDayTab(d);
                });
                // CreateItems takes the position in dayTabs as the day, so the order of this list
                // matters.
                dayTabs.push_back(button);
            }
        }
    }
    CreateItems(0);
    // An amount of 0 adds nothing and only draws the stored total.
    RefrashNewPlayerHB(0);
}

void NoviceBenefitsPanel::OnEnable() {
    if (body) Tools::OpenPanelAnimator(*body);
    // Each opening starts a new countdown from fresh times; ClosePanel stops the old one, so two
    // do not run side by side.
    StartSequence(Opening());
}

void NoviceBenefitsPanel::Open() {
    if (auto* panel = Instance.Get()) {
        panel->GetNode().SetActive(true);
        return;
    }
    LoadGamePanel(kObjectName);
}

void NoviceBenefitsPanel::ClosePanel() {
    // Stopped before the closing animation, so the countdown neither ticks on nor refills rows
    // while the panel leaves.
    StopAllSequences();
    if (!body) {
        GetNode().SetActive(false);
        return;
    }
    // Holds a handle because the node may be destroyed before the animation ends.
    Tools::ClosePanelAnimator(*body, [handle = GetNode().GetHandle()] {
        if (auto* n = handle.Get()) n->SetActive(false);
    });
}

tk::Sequence NoviceBenefitsPanel::Opening() {
    std::string first;
    std::string now;
    // Both texts live in the coroutine's frame, so the references passed remain valid across the
    // waits.
    co_await GetFirstTime(kObjectName, first);
    co_await GetServerTimeText(now);
    auto firstSeconds = SecondsOf(first);
    auto nowSeconds = SecondsOf(now);
    if (!firstSeconds) spdlog::warn("novice benefits: first opening '{}' is not a date and time; counting from now", first);
    std::int64_t remaining = 0;
    // With activityDay at 7 and the first opening one day ago, 604800 − 86400 = 518400 seconds
    // remain. An unreadable first time gives the full span from now; an unreadable server time
    // leaves remaining at 0.
    if (nowSeconds) remaining = firstSeconds.value_or(*nowSeconds) + std::int64_t{activityDay} * 86400 - *nowSeconds;
    novice::SpanParts parts = novice::SplitSeconds(remaining);
    if (DJSTimes) DJSTimes->text = novice::DeadlineText(parts);
    co_await tk::Wait(kRefillDelay);
    // Refills the rows for the tab last chosen, so progress made while the panel was closed shows
    // up.
    CreateItems(nowDay);
    // Each step waits 1 s and then shows one second less.
    while (!parts.Over()) {
        co_await tk::Wait(1);
        // Server time is read once per opening; from there the rest is counted down locally.
        --remaining;
        parts = novice::SplitSeconds(remaining);
        if (DJSTimes) DJSTimes->text = novice::CountdownText(parts);
    }
}

void NoviceBenefitsPanel::CreateItems(int d) {
    nowDay = std::clamp(d, 0, novice::kDays - 1);
    // Kept in step with nowDay, since OnGoFinish reads its target from day.
    day = days_[static_cast<std::size_t>(nowDay)];
    for (std::size_t t = 0; t < dayTabs.size(); ++t) {
        if (auto* image = dayTabs[t]->GetNode().GetComponent<tk::Image>()) {
            image->sprite = static_cast<int>(t) == nowDay ? "ui/button_red" : "ui/button_gray";
        }
    }
    // Rows are made only while the list is empty. Later calls reuse them, so each button keeps a
    // single listener.
    if (ItemLists.empty() && ItemParent && itemTemplate) {
        for (int i = 0; i < novice::kRows; ++i) {
            tk::Node& row = GetScene().Instantiate(itemTemplate, *ItemParent);
            row.SetName("day_" + std::to_string(i + 1));
            row.SetAnchoredPosition({0, -190.0f * static_cast<float>(i)});
            auto* item = row.GetComponent<NoviceTaskItem>();
            if (!item) continue;
            item->Item_id = i;
            // The listener stores no day; OnGoFinish reads nowDay when pressed, which is what lets
            // one row serve every tab.
            if (item->GoFinish) item->GoFinish->AddListener([this, item] { OnGoFinish(*item); });
            ItemLists.push_back(item);
        }
    }
    for (auto* item : ItemLists) {
        // Item_id rather than the list position names the row, because a row without its component
        // is skipped above.
        const int i = item->Item_id;
        const int target = day.Row(i);
        GiveItemValue(nowDay, *item, taskStr_F[static_cast<std::size_t>(i)] + std::to_string(target) +
                                          taskStr_B[static_cast<std::size_t>(i)], target);
    }
}

void NoviceBenefitsPanel::GiveItemValue(int d, NoviceTaskItem& item, const std::string& str, int target) {
    const NoviceCounters counters = NoviceCounters::Read(Svc().prefs);
    const float progress = Progress(counters, item.Item_id);
    const float fill = novice::RowFill(progress, static_cast<float>(target));
    if (item.taskStr) item.taskStr->text = str;
    if (item.fill) item.fill->fillAmount = fill;
    // Past its target a row reads full: the bar and the figure tell the same.
    const float shown = std::min(progress, static_cast<float>(target));
    // Rounds down to two decimals: 4.999 of 5 shows as 4.99, so an unfinished row does not read as
    // full.
    if (item.fillNumber) item.fillNumber->text = "(" + plat::text::General(std::floor(shown * 100) / 100) + "/" + std::to_string(target) + ")";
    const bool claimed = Svc().prefs.GetInt(ClaimKey(d, item.Item_id), 0) == 1;
    const novice::RowState state = novice::RowStateOf(fill, claimed);
    if (item.finish) item.finish->SetActive(state == novice::RowState::Claimed);
    if (item.GoFinish) {
        item.GoFinish->GetNode().SetActive(state != novice::RowState::Claimed);
        if (auto* image = item.GoFinish->GetNode().GetComponent<tk::Image>()) {
            image->sprite = state == novice::RowState::Claimable ? "ui/button_red" : "ui/button_yellow";
        }
    }
    // A claimed row gets the claim text as well, but its button is already hidden.
    if (item.finishType) item.finishType->text = state == novice::RowState::ToDo ? "去完成" : "领取奖励";
    // OnGoFinish pays this stored value, so the amount on the label and the amount paid agree.
    item.finishReword = novice::DayReward(d);
    if (item.addsMoney) item.addsMoney->text = "+" + plat::text::Fixed(item.finishReword, 2) + "元";
}

void NoviceBenefitsPanel::OnDayTab(int d) { CreateItems(d); }

void NoviceBenefitsPanel::OnGoFinish(NoviceTaskItem& item) {
    T.ButtonSound();
    auto& prefs = Svc().prefs;
    const int target = day.Row(item.Item_id);
    // Worked out again from the store, because the counters may have moved since the row was
    // drawn.
    const float fill = novice::RowFill(Progress(NoviceCounters::Read(prefs), item.Item_id), static_cast<float>(target));
    const std::string key = ClaimKey(nowDay, item.Item_id);
    if (fill < 1) {
        // Not done yet: back to the board to do it.
        ClosePanel();
        return;
    }
    // A second press on a claimed row ends here, before any money is added.
    if (prefs.GetInt(key, 0) == 1) return;
    {
        // The claimed flag and the money belong in one batch: one without the other would lose the
        // reward or let it be paid twice.
        plat::PrefBatch batch(prefs);
        prefs.SetInt(key, 1);
        RefrashNewPlayerHB(item.finishReword);
    }
    spdlog::info("novice benefits: {} claimed, +{} yuan", key, item.finishReword);
    // The row is switched by hand, as nothing else on it changes with a claim.
    if (item.finish) item.finish->SetActive(true);
    if (item.GoFinish) item.GoFinish->GetNode().SetActive(false);
}

void NoviceBenefitsPanel::RefrashNewPlayerHB(float money) {
    auto& prefs = Svc().prefs;
    if (money != 0) NoviceCounters::AddNewPlayerHb(prefs, money);
    const float total = NoviceCounters::Read(prefs).newPlayerHb;
    // The bar stops at full, while the text beside it goes on showing the real total past the
    // goal.
    if (moneyFill) moneyFill->fillAmount = std::min(1.0f, total / novice::kNewPlayerGoal);
    if (moneyTxt) moneyTxt->text = plat::text::Fixed(total, 2) + "/" + plat::text::Fixed(novice::kNewPlayerGoal, 2) + "元";
}

// --- template

tk::Node& BuildNoviceBenefitsPanel(tk::Node& parent) {
    const tk::Color titleColor = tk::Color::Rgb(255, 236, 170);

    tk::Node& root = ui::Empty(parent, kObjectName, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    ui::Dimmer(root);
    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 0}, {980, 1560});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 730}, {720, 180});
    ui::Outlined(ui::Label(body, "title", "新手福利", {0, 740}, 72, titleColor, {560, 100}), kOutline, 5).bold = true;

    // Awake attaches listeners only to buttons that are already set, so the pointers assigned
    // below must be in place before it runs.
    auto& panel = root.AddComponent<NoviceBenefitsPanel>();
    panel.body = &body;
    panel.backBtn = &ui::Button(body, "backBtn", "ui/close", {440, 740}, {96, 96});
    panel.DJSTimes = &ui::Label(body, "DJSTimes", "", {0, 600}, 36, tk::Color::Rgb(220, 60, 40), {820, 56});

    ui::Label(body, "moneyTitle", "新手红包", {-330, 520}, 36, kInk, {200, 50}).bold = true;
    auto& bar = ui::Image(body, "moneyBar", "ui/bar_bg", {60, 520}, {520, 36});
    panel.moneyFill = &ui::Image(bar.GetNode(), "moneyFill", "ui/bar_fill", {0, 0}, {520, 36});
    panel.moneyFill->fillMethod = tk::FillMethod::Horizontal;
    panel.moneyFill->fillAmount = 0;
    panel.moneyTxt = &ui::Label(body, "moneyTxt", "", {60, 470}, 30, kInk, {520, 44});

    panel.daysParent = &ui::Empty(body, "daysParent", {0, 390}, {900, 80});
    // The templates are builder functions, called later: Start makes the tabs from this one,
    // CreateItems the rows from the other.
    panel.dayTemplate = BuildDayTab;
    // Rows 176 high are placed 190 apart downwards from this node, which leaves 14 between them.
    panel.ItemParent = &ui::Empty(body, "ItemParent", {0, 240}, {880, 760});
    panel.itemTemplate = BuildTaskRow;

    panel.dailyTaskBtn = &ui::Button(body, "OpenDailyTask", "ui/button_green", {0, -640}, {360, 120}, "每日任务", 48);
    return root;
}

}  // namespace gp
