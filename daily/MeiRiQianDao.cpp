/*
 * Handles one sign-in per day toward a count of seven. On the game view, the entry decides whether
 * to show its red dot and whether to open the panel by itself. Enabling the panel first resets a
 * finished week, then draws the marks and the button. A press goes from Claim through the video
 * gate to VideoCallback and Grant, which records the day and opens the red packet view. The count
 * lives in T.leijiQDHB and is mirrored in the prefs, so both must change together. The build
 * functions at the end create the nodes and fill in the pointers these methods use.
 */
#include "daily/MeiRiQianDao.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "app/EntryDock.h"
#include "app/Feature.h"
#include "app/Game.h"
#include "app/GameRoot.h"
#include "app/PanelLoader.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "app/Toast.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "platform/core/Clock.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// The host sends the sign-in video's outcome to the panel by this name.
constexpr const char* kPanelName = "MeiRiQianDao";
constexpr int kVideoTask = 2;  // daily withdrawal task "3": videos watched
constexpr int kCheckinDouble = 3;

plat::LocalDateTime Today() { return Svc().clock.Local(); }

// The count as stored; a value outside 0..7 reads as 0 with a log line.
int CheckedCount() {
    if (T.leijiQDHB < 0 || T.leijiQDHB > kQianDaoDays) {
        spdlog::warn("sign-in count {} is out of range; read as 0", T.leijiQDHB);
        // Corrects the copy in memory only, which also keeps the warning from repeating on every
        // later read.
        T.leijiQDHB = 0;
    }
    return T.leijiQDHB;
}
}  // namespace

// --- the panel

void MeiRiQianDao::Awake() {
    Instance = GetHandle<MeiRiQianDao>();
    if (LingQuBtn) LingQuBtn->AddListener([this] { Claim(); });
    if (Close) Close->AddListener([this] {
        T.ButtonSound();
        OpenPanel();
    });
    RegisterMessage("VideoCallback", [this](const std::string& status) { VideoCallback(status); });
}

void MeiRiQianDao::Update(float dt) { gate.Update(dt, *this); }

// The pulse has no end of its own, so it is killed when the panel is hidden; OnEnable starts it
// again if today is still open.
void MeiRiQianDao::OnDisable() { StopButtonAnimation(); }

void MeiRiQianDao::OnEnable() {
    if (main) Tools::OpenPanelAnimator(*main);
    auto& prefs = Svc().prefs;
    const plat::LocalDateTime today = Today();
    // A new cycle starts on any day after the seventh sign-in.
    if (CheckedCount() == kQianDaoDays && !kSenvenDayQianDaoFinish.IsToday(prefs, today)) {
        // This has to happen before ShowCount and before a press, since Claim refuses a count of
        // 7. Seventh sign-in yesterday: the count becomes 0, all marks go dark and the button is
        // live. Seventh sign-in today: the stamp matches, so the full week stays on show.
        T.leijiQDHB = 0;
        plat::Set(prefs, kLeiJiQDHB, 0);
    }
    ShowCount();
    if (JudgeToday()) {
        if (btnMask) btnMask->SetActive(false);
        StartButtonAnimation();
    } else {
        StopButtonAnimation();
        if (btnMask) btnMask->SetActive(true);
    }
    T.Report("signin_show");
}

void MeiRiQianDao::ShowCount() {
    const int count = CheckedCount();
    if (txt) txt->text = "当前已累计签到" + std::to_string(count) + "天";
    // Sets marks both on and off, so a reset week is cleared too. A count of 3 lights marks 0, 1
    // and 2.
    for (int i = 0; i < kQianDaoDays; ++i) {
        if (tk::Node* mark = finishList[static_cast<std::size_t>(i)]) mark->SetActive(i < count);
    }
}

// The answer comes from the stamp's whole-date check. The two text members are refreshed on the
// way and play no part in the decision.
bool MeiRiQianDao::JudgeToday() {
    auto& prefs = Svc().prefs;
    FishishDayTime = kQianDaoDayTime.StoredDay(prefs, "0");
    const plat::LocalDateTime today = Today();
    DayTime = DayText(today);
    return !kQianDaoDayTime.IsToday(prefs, today);
}

void MeiRiQianDao::Claim() {
    T.ButtonSound();
    // Checked again here instead of relying on the mask. If the panel stays open past midnight
    // after the seventh sign-in, today is unsigned but the count is still 7, so nothing is claimed
    // until OnEnable runs again and resets it.
    if (!JudgeToday() || CheckedCount() > kQianDaoDays - 1) return;
    // With istest set, the grant follows directly and no video is requested. A missing game root
    // takes the video path.
    if (auto* root = GameRoot::Instance.Get(); root && root->istest) {
        Grant();
    } else {
        gate.Press(kPanelName, [] {
            ShowToast("广告没有准备好，请稍后再试");
        });
    }
    T.Report("signin_click");
}

// Only Granted changes anything here; after the other outcomes the day stays open and the player
// can press again.
void MeiRiQianDao::VideoCallback(const std::string& status) {
    switch (gate.OnStatus(status, true)) {
        case ViewVideoGate::Outcome::Granted: Grant(); break;
        case ViewVideoGate::Outcome::Failed:
        case ViewVideoGate::Outcome::NoAd: break;
        case ViewVideoGate::Outcome::Ignored:
            spdlog::info("sign-in video answered '{}': nothing granted", status);
            break;
    }
}

void MeiRiQianDao::Grant() {
    // Counted before the check below, so a video adds to the daily task even when the sign-in
    // itself is refused.
    AddMeiRiRenWu(kVideoTask);
    // The state may have changed between the press and the host's answer. A second grant on the
    // same day stops here because JudgeToday is already false.
    if (!JudgeToday() || CheckedCount() >= kQianDaoDays) {
        spdlog::info("sign-in video granted, but today is signed or the week is full; nothing recorded");
        return;
    }
    {
        // The sign-in and its red packet are kept together.
        plat::PrefBatch batch(Svc().prefs);
        OnclickQianDao();
        OpenNextPanel();
    }
    // Sent after the block above has closed, so the batch has ended by then.
    T.Report("QV_ad_reward_show,place,checkin,level," + std::to_string(T.reportlevel));
}

// Does not test whether today is open: the caller must do that first, as Grant does. Called twice
// in a day, it would count two days.
void MeiRiQianDao::OnclickQianDao() {
    StopButtonAnimation();
    if (btnMask) btnMask->SetActive(true);
    auto& prefs = Svc().prefs;
    const plat::LocalDateTime today = Today();
    plat::PrefBatch batch(prefs);
    T.leijiQDHB = std::min(CheckedCount() + 1, kQianDaoDays);
    plat::Set(prefs, kLeiJiQDHB, T.leijiQDHB);
    kQianDaoDayTime.Store(prefs, today);
    // Ends the first-visit phase: FastTan acts only on "false", so from now on JudgeTanView
    // decides whether the panel opens by itself.
    plat::Set(prefs, kFirstcome, "Nofalse");
    kSaveQianDaoDate.Store(prefs, today);
    // The count is one ahead of the array index: count 1 lights mark 0, count 7 lights mark 6. The
    // clamp keeps the index inside finishList.
    const auto mark = static_cast<std::size_t>(std::clamp(T.leijiQDHB - 1, 0, kQianDaoDays - 1));
    if (finishList[mark]) finishList[mark]->SetActive(true);
    if (txt) txt->text = "当前已累计签到" + std::to_string(T.leijiQDHB) + "天";
    if (auto* entry = FiveDayQianDao::Instance.Get()) entry->CloseRedPoint();
    // OnEnable compares this stamp with today to keep the full week visible until the day changes.
    if (T.leijiQDHB == kQianDaoDays) kSenvenDayQianDaoFinish.Store(prefs, today);
}

void MeiRiQianDao::OpenNextPanel() { RunOpener("GiveHBDoubleView", kCheckinDouble); }

void MeiRiQianDao::OpenPanel() {
    if (!main) {
        GetNode().SetActive(false);
        return;
    }
    // The node is switched off only once the closing animation is done. The callback holds a
    // handle, not `this`, because the panel may be gone by then.
    Tools::ClosePanelAnimator(*main, [handle = GetHandle<MeiRiQianDao>()] {
        if (auto* panel = handle.Get()) panel->GetNode().SetActive(false);
    });
}

void MeiRiQianDao::StartButtonAnimation() {
    // A running pulse is left alone; a second tween on the same node would compete for its scale.
    if (!LingQuBtn || buttonAnimation_) return;
    tk::Node& node = LingQuBtn->GetNode();
    node.localScale = {1, 1, 1};
    buttonAnimation_ = GetScene().Tweens().Scale(node, 1.08f, 0.5f).SetLoops(-1, tk::LoopType::Yoyo);
}

void MeiRiQianDao::StopButtonAnimation() {
    if (buttonAnimation_) buttonAnimation_.Kill();
    // Clearing the handle lets StartButtonAnimation pass its guard next time. The scale is reset
    // below because a killed tween can leave the button part-way between 1 and 1.08.
    buttonAnimation_ = {};
    if (LingQuBtn) LingQuBtn->GetNode().localScale = {1, 1, 1};
}

// --- the entry

void FiveDayQianDao::Awake() {
    Instance = GetHandle<FiveDayQianDao>();
    auto& prefs = Svc().prefs;
    // Read before Start runs. On the very first launch this keeps "true" even though FastTan then
    // stores "false", and that is what stops JudgeTanView from opening the panel.
    firstcome = plat::Get(prefs, kFirstcome, "true");
    saveQianDaoDate = kSaveQianDaoDate.StoredDay(prefs);
    nowDay = DayText(Today());
}

void FiveDayQianDao::Start() {
    OpenRedPoint();
    if (!FastTan()) JudgeTanView();
}

void FiveDayQianDao::OpenRedPoint() {
    if (redPoint) redPoint->SetActive(!kQianDaoDayTime.IsToday(Svc().prefs, Today()));
}

void FiveDayQianDao::CloseRedPoint() {
    if (redPoint) redPoint->SetActive(false);
}

void FiveDayQianDao::OpenView() {
    // The live panel, found each time: it outlives a game view that is made again.
    if (auto* panel = MeiRiQianDao::Instance.Get()) {
        view = &panel->GetNode();
        view->SetActive(true);
    } else if (tk::Node* made = LoadGamePanel(kPanelName)) {
        view = made;
    }
    T.Report("qiandao");
}

// Covers the launches after a first sign-in: the panel opens by itself on a day whose sign-in is
// not yet recorded.
void FiveDayQianDao::JudgeTanView() {
    if (firstcome == "true" || kSaveQianDaoDate.IsToday(Svc().prefs, Today())) return;
    OpenView();
    firstcome = plat::Get(Svc().prefs, kFirstcome, "true");
}

// Moves through the stored text: empty on the first launch, which stores "false" and opens
// nothing; "false" on later launches, which opens the panel each time; "Nofalse" after a sign-in,
// which leaves the choice to JudgeTanView.
bool FiveDayQianDao::FastTan() {
    auto& prefs = Svc().prefs;
    const std::string stored = plat::Get(prefs, kFirstcome, "");
    if (stored == "false") {
        OpenView();
        return true;
    }
    if (stored.empty()) plat::Set(prefs, kFirstcome, "false");
    return false;
}

// --- templates

namespace {
const tk::Color kTitleColor = tk::Color::Rgb(255, 236, 170);
const tk::Color kTitleOutline = tk::Color::Rgb(150, 30, 40);
const tk::Color kBodyText = tk::Color::Rgb(110, 60, 30);

void BuildDay(tk::Node& body, MeiRiQianDao& panel, int i) {
    // Four days above, three below; the seventh is the big one.
    const bool top = i < 4;
    // Centres both rows with a 210 step: the upper cards sit at -315, -105, 105 and 315, the lower
    // ones at -210, 0 and 210. Cards are 190 wide, which leaves gaps of 20.
    const float x = top ? -315.0f + 210.0f * static_cast<float>(i) : -210.0f + 210.0f * static_cast<float>(i - 4);
    const float y = top ? 230.0f : -30.0f;
    auto& card = ui::Image(body, "DayItem" + std::to_string(i), "ui/panel_dark", {x, y}, {190, 230});
    card.cornerRadius = 22;
    auto& day = card.GetNode().AddComponent<DayItem>();
    ui::Label(card.GetNode(), "day", "第" + std::to_string(i + 1) + "天", {0, 80}, 36, tk::Color::White(), {180, 50});
    day.hbBtn = &ui::Image(card.GetNode(), "hbBtn", "ui/redpacket", {0, -10}, i == 6 ? tk::Vec2{110, 128} : tk::Vec2{90, 105})
                     .GetNode();
    ui::Label(card.GetNode(), "reward", i == 6 ? "大红包" : "红包", {0, -88}, 30, tk::Color::Rgb(255, 230, 150), {180, 44});
    // Drawn over the day once it is signed.
    auto& finish = ui::Image(card.GetNode(), "finishImg", "ui/signed", {0, 0}, {190, 230});
    finish.raycastTarget = false;
    day.finishImg = &finish.GetNode();
    day.finishImg->SetActive(false);
    // The slot must equal the day's index, since ShowCount and OnclickQianDao address the marks by
    // number.
    panel.finishList[static_cast<std::size_t>(i)] = day.finishImg;
}
}  // namespace

tk::Node& BuildMeiRiQianDao(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, kPanelName, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    // Awake attaches listeners only to buttons that are not null, so the pointers set below must
    // be in place when it runs.
    auto& panel = root.AddComponent<MeiRiQianDao>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "main", "ui/panel", {0, 100}, {940, 1060});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    panel.main = &body;
    ui::Image(body, "banner", "ui/banner", {0, 470}, {740, 180});
    ui::Outlined(ui::Label(body, "title", "每日签到", {0, 480}, 74, kTitleColor, {600, 100}), kTitleOutline, 5).bold = true;
    panel.txt = &ui::Label(body, "txt", "当前已累计签到0天", {0, 375}, 40, kBodyText, {800, 60});
    for (int i = 0; i < kQianDaoDays; ++i) BuildDay(body, panel, i);
    ui::Label(body, "hint", "每天签到领红包，连续签到7天", {0, -205}, 34, kBodyText, {820, 56});

    panel.LingQuBtn = &ui::Button(body, "LingQuBtn", "ui/button_red", {0, -370}, {480, 140});
    tk::Node& claim = panel.LingQuBtn->GetNode();
    ui::Image(claim, "video", "icon/video", {-150, 4}, {76, 76});
    ui::Outlined(ui::Label(claim, "Text", "签到领红包", {40, 4}, 48, tk::Color::White(), {330, 90}),
                 tk::Color::Rgb(150, 30, 40), 3);
    // Has the same position and size as LingQuBtn, so it covers the button completely while shown.
    // OnEnable picks which of the two the player sees.
    auto& mask = ui::Image(body, "btnMask", "ui/button_gray", {0, -370}, {480, 140});
    ui::Label(mask.GetNode(), "Text", "今日已签到", {0, 4}, 48, tk::Color::White(), {400, 90});
    panel.btnMask = &mask.GetNode();
    panel.btnMask->SetActive(false);

    panel.Close = &ui::Button(body, "Close", "ui/close", {420, 470}, {84, 84});
    return root;
}

void BuildFiveDayQianDao(tk::Node& gameView) {
    tk::Button& entry = AddEntry(gameView, kQianDaoSlot, "FiveDayQianDao", "icon/qiandao", "每日签到");
    auto& component = entry.GetNode().AddComponent<FiveDayQianDao>();
    const tk::Vec2 size = EntryIconSize(kQianDaoSlot);
    // Places the dot's centre 8 units in from the icon's upper right corner; a 100 by 100 icon
    // would give {42, 42}.
    auto& dot = ui::Image(entry.GetNode(), "redPoint", "ui/red_dot", {size.x / 2 - 8, size.y / 2 - 8}, {30, 30});
    dot.raycastTarget = false;
    component.redPoint = &dot.GetNode();
    component.redPoint->SetActive(false);
    // The component sits on the button's own node, which is why the listener can hold a plain
    // reference to it.
    entry.AddListener([&component] {
        T.ButtonSound();
        component.OpenView();
    });
}

}  // namespace gp
