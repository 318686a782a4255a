/*
 * Shows the current task with its progress and a list of winner rows, and passes the claim press
 * on to SuperHB. It judges no task itself: OnEnable asks SuperHB, which answers through SendTask,
 * and a claim refreshes the panel the same way. The rows are judged by the stored minute and day
 * each time the panel is enabled. BuildSuperHBPanel lays out the nodes and fills in the pointers
 * the methods use.
 */
#include "redpacket/SuperHBPanel.h"

#include "app/Game.h"
#include "app/DayStamp.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "platform/core/Clock.h"
#include "redpacket/ClockRules.h"
#include "redpacket/SuperHB.h"
#include "redpacket/UserItem.h"
#include "toolkit/Design.h"

namespace gp {

void SuperHBPanel::Awake() {
    instance = GetHandle<SuperHBPanel>();
    if (tXBtn) tXBtn->AddListener([] {
        T.ButtonSound();
        // SuperHB is looked up at each press; with none live the button only makes its sound.
        if (auto* super = SuperHB::instance.Get()) super->TaskBack();
    });
    if (closeBtn) closeBtn->AddListener([this] {
        T.ButtonSound();
        ClosePanel();
    });
    // Fresh rows carry no winner yet.
    for (UserItem* row : userItems) row->ChangeContent();
}

void SuperHBPanel::OnEnable() {
    // Comes before the test for SuperHB, so the winners are brought up to date even without one.
    UserControl();
    auto* super = SuperHB::instance.Get();
    if (!super) return;
    if (!super->hasSendC) {
        super->SuperHbUpDate();
    } else {
        // With C reported the chain is finished. The panel is filled directly, with the goal as
        // its own progress, so SuperHbUpDate does not raise its closing toast at each opening.
        const clockrules::TaskLine done = clockrules::PanelTask(super->State(), {true, true, true});
        SendTask(done.content, done.goal, done.goal);
    }
}

void SuperHBPanel::SendTask(const std::string& taskcontent, int progressNum, int endpro) {
    if (taskTxt) taskTxt->text = taskcontent;
    if (progress) progress->fillAmount = clockrules::ProgressFill(progressNum, endpro);
    // The text stays within the goal: 130 of 100 reads 100/100, and -5 reads 0/100. The goal must
    // not be negative, since clamp needs a lower bound no greater than the upper one.
    if (progressTxt) progressTxt->text = std::to_string(std::clamp(progressNum, 0, endpro)) + "/" + std::to_string(endpro);
}

void SuperHBPanel::UserControl() {
    auto& prefs = Svc().prefs;
    const plat::LocalDateTime now = Svc().clock.Local();
    // Minutes since local midnight, 0 to 1439; 14:05 gives 845. The number starts over each day,
    // so 23:50 is 1430 and 00:10 is 10, which is why the stored day is judged with it.
    const int minute = now.hour * 60 + now.minute;
    const clockrules::WinnersRefresh judged =
        clockrules::JudgeWinners(plat::Get(prefs, kUserTime, 0), kUserDay.Judge(prefs, now), minute);
    if (judged.refresh) {
        for (UserItem* row : userItems) row->ChangeContent();
    }
    // Storing is decided apart from refreshing, and the minute and its day go in together because
    // the minute means nothing without the day.
    if (judged.store) {
        plat::PrefBatch batch(prefs);
        plat::Set(prefs, kUserTime, minute);
        kUserDay.Store(prefs, now);
    }
}

// Only hides the node, so the instance stays live for SuperHB::OpenPanel to find, and showing it
// again runs OnEnable.
void SuperHBPanel::ClosePanel() { GetNode().SetActive(false); }

// --- template

tk::Node& BuildSuperHBPanel(tk::Node& parent) {
    const tk::Color gold = tk::Color::Rgb(255, 226, 120);
    const tk::Color deepRed = tk::Color::Rgb(150, 30, 40);
    const tk::Color body = tk::Color::Rgb(110, 60, 30);

    tk::Node& root = ui::Empty(parent, "SuperHBPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& panel = root.AddComponent<SuperHBPanel>();
    ui::Dimmer(root);

    auto& cardImage = ui::Image(root, "panel", "ui/panel", {0, 80}, {880, 1240});
    cardImage.raycastTarget = true;
    tk::Node& card = cardImage.GetNode();
    ui::Image(card, "banner", "ui/banner", {0, 560}, {760, 190});
    ui::Outlined(ui::Label(card, "title", "超级红包", {0, 570}, 76, gold, {600, 110}), deepRed, 6).bold = true;
    ui::Image(card, "glow", "ui/glow", {0, 330}, {400, 400}).raycastTarget = false;
    ui::Image(card, "packet", "ui/redpacket_super", {0, 340}, {200, 250});

    panel.taskTxt = &ui::Label(card, "taskTxt", "", {0, 150}, 44, body, {780, 70});
    auto& bar = ui::Image(card, "progressBg", "ui/bar_bg", {-40, 70}, {600, 44});
    panel.progress = &ui::Image(bar.GetNode(), "progress", "ui/bar_fill", {0, 0}, {600, 44});
    panel.progress->fillMethod = tk::FillMethod::Horizontal;
    panel.progress->fillAmount = 0;
    panel.progressTxt = &ui::Label(card, "progressTxt", "", {330, 70}, 38, body, {160, 60});
    panel.tXBtn = &ui::Button(card, "tXBtn", "ui/button_red", {0, -40}, {440, 130}, "领取", 52);

    ui::Label(card, "winners", "— 中奖名单 —", {0, -155}, 40, deepRed, {600, 60}).bold = true;
    // The rows' light texts read on a dark strip, which holds them inside the card.
    constexpr float kListY = -395;
    constexpr float kRowStep = 76;
    ui::Image(card, "userItemsBg", "ui/panel_dark", {0, kListY}, {820, 400}, tk::Color::Rgb(120, 40, 40, 230)).raycastTarget = false;
    tk::Node& list = ui::Empty(card, "userItems", {0, kListY}, {800, 400});
    for (int i = 0; i < kWinnerRows; ++i) {
        tk::Node& row = BuildUserItem(list, "UserItem" + std::to_string(i));
        // Centres the rows on the list, the first on top: five rows lie at 152, 76, 0, -76 and
        // -152.
        row.localPosition = {0, kRowStep * (static_cast<float>(kWinnerRows - 1) / 2 - static_cast<float>(i)), 0};
        if (auto* item = row.GetComponent<UserItem>()) panel.userItems.push_back(item);
    }
    panel.closeBtn = &ui::Button(card, "closeBtn", "ui/close", {390, 570}, {84, 84});
    return root;
}

}  // namespace gp
