/*
 * Runs the daily draws on a ring of slots, with the prize settled before the light starts to run.
 * StartPrizeClick goes straight to Callback for a free draw, or asks for a video whose granted
 * status leads there. Callback picks and stores the prize and builds the steps, Update plays them,
 * and TurnEndEvent frees the button and lets the bars show the gain. random and targetIndex carry
 * the result through the run and must not change during it; isClick keeps a second draw out
 * meanwhile. The rest builds the panel and wires its buttons.
 */
#include "prizes/PrizePanel.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "app/DayStamp.h"
#include "app/Game.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "app/UiBuild.h"
#include "platform/core/Clock.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Random.h"
#include "toolkit/Design.h"
#include "toolkit/Tween.h"

namespace gp {

namespace {
constexpr const char* kObjectName = "PrizePanel";
constexpr float kOpenSeconds = 0.7f;

bool IsDayOfMonth(int day) { return day >= 1 && day <= 31; }
}  // namespace

// Finds the prize to picture on a slot: slot 0 shows the prize numbered 1, and the last slot,
// where the remainder is 0, the prize numbered 0. This has to agree with RestingSlot and with the
// numbers used in Callback, or the light would rest on a picture other than the prize won. A slot
// that matches no number shows the last prize.
int PrizePanel::PrizeShownAt(int slot) {
    const int rest = (slot + 1) % kRingSize;
    for (int p = 0; p < prizes::kPrizeCount; ++p) {
        if (prizes::kNumbers[static_cast<std::size_t>(p)] == rest) return p;
    }
    return prizes::kPrizeCount - 1;
}

void PrizePanel::Awake() {
    Instance = GetHandle<PrizePanel>();
    RegisterMessage("VideoCallback", [this](const std::string& status) { VideoCallback(status); });
}

void PrizePanel::OnEnable() {
    // Comes before ShowTitle's and ShowButton's work is needed: the button's look depends on the
    // count read here.
    ReadDay();
    ShowButton();
    if (prize_HbProgress) prize_HbProgress->ShowProgress();
    if (prize_PhoneProgress) prize_PhoneProgress->ShowProgress();
    Init();
}

void PrizePanel::OnDisable() {
    // The prize is stored already; a run cut short by closing ends where it would have.
    if (m_isStart) {
        // Without this ending, isClick would stay false and the panel would take no draw when
        // shown again.
        setPostion(prizes::RestingSlot(kRingSize, targetIndex));
        TurnEndEvent();
    }
}

// Brings clickCount in line with the calendar: the stored count if it belongs to today, else 0
// stored with today's stamp. Runs at each showing and again at each press, since the panel can
// stay open past midnight.
void PrizePanel::ReadDay() {
    auto& prefs = Svc().prefs;
    const std::string& name = GetNode().Name();
    const plat::LocalDateTime today = Svc().clock.Local();
    const std::string dayKey = kPrizeDayKey.For(name);
    const DayStamp stamp{dayKey, DayStamp::Form::Int};
    prize_Day = today.day;
    playerDay = plat::Get(prefs, kPrizeDayKey, name, 0);
    StoredDayIs stored = stamp.Judge(prefs, today);
    // 0 is the default for nothing stored and gives no warning. A value such as 45 does, and is
    // treated as another day.
    if (playerDay != 0 && !IsDayOfMonth(playerDay)) {
        spdlog::warn("prize panel: stored day {} is no day of the month; a new day begins", playerDay);
        stored = StoredDayIs::AnotherDay;
    }
    if (stored == StoredDayIs::Today) {
        clickCount = plat::Get(prefs, kPrizeClickCountKey, name, 0);
        if (clickCount < 0 || clickCount > kDailyDraws) {
            spdlog::warn("prize panel: stored draws {} out of range; read as 0", clickCount);
            clickCount = 0;
        }
    } else {
        clickCount = 0;
        // The zero and its day are written in one batch, so the old count is not read under the
        // new day.
        plat::PrefBatch batch(prefs);
        stamp.Store(prefs, today);
        plat::Set(prefs, kPrizeClickCountKey, name, 0);
        playerDay = today.day;
    }
    ShowTitle();
}

void PrizePanel::ShowTitle() {
    // Four free draws, then six after a video each: the line counts the kind of draw that
    // comes next, as the footer tells.
    if (!titleText) return;
    // After one draw the line reads 3/4.
    if (clickCount < kFreeDraws) {
        titleText->text = "剩余免费次数： " + std::to_string(kFreeDraws - clickCount) + "/" + std::to_string(kFreeDraws);
    } else {
        const int videoDraws = kDailyDraws - kFreeDraws;
        // After six draws four of the six video draws are left, so it reads 4/6. The maximum with
        // 0 keeps the number from going negative.
        titleText->text = "剩余看视频抽奖次数： " + std::to_string(std::max(0, kDailyDraws - clickCount)) + "/" +
                          std::to_string(videoDraws);
    }
}

void PrizePanel::ShowButton() {
    const bool video = clickCount >= kFreeDraws;
    if (btn) btn->sprite = btnSp[video ? 1 : 0];
    // Once the last draw is used the video mark goes away, while the button keeps its video
    // picture.
    if (btnVideo) btnVideo->SetActive(video && clickCount < kDailyDraws);
}

void PrizePanel::Init() {
    auto& prefs = Svc().prefs;
    const std::string& name = GetNode().Name();
    // The first showing ever just leaves the flag and opens at full size; later ones grow from
    // nothing in 0.7 s.
    if (plat::Get(prefs, kPrizeIsOneKey, name, "").empty()) {
        plat::Set(prefs, kPrizeIsOneKey, name, "True");
        return;
    }
    tk::Node& self = GetNode();
    self.localScale = {0, 0, 0};
    self.localPosition = {0, 0, 0};
    GetScene().Tweens().Scale(self, 1, kOpenSeconds).SetEase(tk::Ease::Linear);
}

void PrizePanel::StartPrizeClick() {
    T.Report("getphone_click");
    // False from the moment a draw is decided until its run ends, so taps during the run do
    // nothing.
    if (!isClick) return;
    ReadDay();
    if (clickCount >= kDailyDraws) return;
    // The ring size is assumed by PrizeShownAt and RestingSlot, so a ring with other slots is
    // refused before a draw is spent.
    if (static_cast<int>(rewardList.size()) != kRingSize) {
        spdlog::error("prize panel: {} slots on the ring, {} needed; no draw", rewardList.size(), kRingSize);
        return;
    }
    if (clickCount < kFreeDraws) {
        Callback("");
    } else {
        ShowGG();
    }
}

void PrizePanel::ShowGG() {
    // Read before Press, so a change Press makes to the gate does not count. A tap the gate does
    // not accept leaves videoAsked_ alone, and with it an earlier request that is still open.
    const bool asks = gate.isthreeOk;
    gate.Press(GetNode().Name(), [this] { TipOpen(); });
    if (asks) videoAsked_ = true;
}

void PrizePanel::TipOpen() { FloatTip(Tips2, GetNode()); }

void PrizePanel::VideoCallback(const std::string& status) {
    switch (gate.OnStatus(status, false)) {
        case ViewVideoGate::Outcome::Granted: break;
        case ViewVideoGate::Outcome::Failed:
        // No video was earned, so the request is dropped. An ignored status keeps it, as the real
        // answer may still come.
        case ViewVideoGate::Outcome::NoAd: videoAsked_ = false; return;
        case ViewVideoGate::Outcome::Ignored: return;
    }
    if (!videoAsked_) {
        spdlog::info("prize panel: a video answer it did not ask for; no draw");
        return;
    }
    // The state may have changed between the request and its answer, so the conditions of the
    // press are tested again.
    if (!isClick || clickCount >= kDailyDraws) {
        spdlog::info("prize panel: video answered while no draw can start; ignored");
        return;
    }
    // Cleared before the draw, so a second granted status for the same video starts nothing.
    videoAsked_ = false;
    AddMeiRiRenWu(2);
    Callback("");
    T.SetPerActiveAdView();
    T.Report("QV_ad_reward_show,place,getphone,level," + std::to_string(T.reportlevel));
}

// Decides a draw for both the free and the video path. It does not test isClick or the daily limit
// itself; its callers have to.
void PrizePanel::Callback(const std::string& /*str*/) {
    if (static_cast<int>(rewardList.size()) != kRingSize) return;
    AddMeiRiRenWu(3);
    isClick = false;
    clickCount += 1;

    // The totals from before this draw choose the table; a missing bar counts as 0.
    const float m = prize_HbProgress ? prize_HbProgress->money : 0;
    const float p = prize_PhoneProgress ? prize_PhoneProgress->phone : 0;
    const prizes::PrizeTable& table = prizes::TableOf(prizes::ChooseTable(m, p));
    random = prizes::GetPrize(table, Svc().random.Range(0, prizes::TotalTicks(table)));
    // Two numberings meet here: random is the prize's index, used by the bars and the pictures,
    // and targetIndex is its number on the ring.
    targetIndex = numbers[static_cast<std::size_t>(random)];
    {
        // The draw, its day and its prize are kept together before the run shows them.
        auto& prefs = Svc().prefs;
        const std::string& name = GetNode().Name();
        // The batch ends with this block, before the title changes and the run is set up.
        plat::PrefBatch batch(prefs);
        plat::Set(prefs, kPrizeClickCountKey, name, clickCount);
        const std::string dayKey = kPrizeDayKey.For(name);
        DayStamp{dayKey, DayStamp::Form::Int}.Store(prefs, Svc().clock.Local());
        // Both bars get the same prize index and turn it into their own gain, so the bars need not
        // be told which kind of prize it is.
        if (prize_HbProgress) prize_HbProgress->Store(random);
        if (prize_PhoneProgress) prize_PhoneProgress->Store(random);
    }
    ShowTitle();

    // The slot where the last run rested is still lit. setPostion darkens just the slot before the
    // new one, so it would otherwise stay lit beside the running light.
    if (index >= 0 && index < kRingSize && rewardList[static_cast<std::size_t>(index)]) {
        rewardList[static_cast<std::size_t>(index)]->sprite = btnSprit[0];
    }
    StartTurn();
    m_time = 0;
    m_playIdx = 0;
    // Set last, when the steps and both counters are ready for Update.
    m_isStart = true;
}

void PrizePanel::StartTurn() { m_pieceList = prizes::RunSchedule(static_cast<int>(rewardList.size()), targetIndex, timing); }

int PrizePanel::getRightIndex(int idx) const {
    // Wraps from the last slot to 0; an empty ring gives 0 and avoids a remainder by zero.
    const int n = static_cast<int>(rewardList.size());
    return n > 0 ? (idx + 1) % n : 0;
}

// Lights one slot and darkens the one before it, which for slot 0 is the last. The trail is
// cleared only if the slots are lit one after another around the ring. A slot outside the ring
// changes nothing.
void PrizePanel::setPostion(int slot) {
    const int n = static_cast<int>(rewardList.size());
    if (slot < 0 || slot >= n) return;
    const int before = slot == 0 ? n - 1 : slot - 1;
    if (auto* image = rewardList[static_cast<std::size_t>(before)]) image->sprite = btnSprit[0];
    if (auto* image = rewardList[static_cast<std::size_t>(slot)]) image->sprite = btnSprit[1];
    index = slot;
}

void PrizePanel::Update(float dt) {
    // Runs before the test below, so the gate gets its time even when no run is on.
    gate.Update(dt, *this);
    if (!m_isStart) return;
    m_time += dt;
    // The end comes one update after the last step, once the final slot has been lit.
    if (m_playIdx >= static_cast<int>(m_pieceList.size())) {
        TurnEndEvent();
        return;
    }
    const prizes::StepData& step = m_pieceList[static_cast<std::size_t>(m_playIdx)];
    if (m_time >= step.waitTime) {
        // At most one step is taken per update and time left over is dropped. With a wait of 0.05
        // s and frames of 0.2 s the run gets slower, but no slot is skipped.
        m_time = 0;
        setPostion(step.index);
        ++m_playIdx;
    }
    // The next slot lights on time even in a loop that sleeps.
    if (m_playIdx < static_cast<int>(m_pieceList.size())) {
        WakeIn(m_pieceList[static_cast<std::size_t>(m_playIdx)].waitTime - m_time);
    } else {
        // The last step is done; another update is needed at once to end the run.
        WakeIn(0);
    }
}

// Closes a run, whether it was played out or cut short by OnDisable. The bars were credited in
// Callback, so AddValues here only shows the gain.
void PrizePanel::TurnEndEvent() {
    StopAllSequences();
    m_playIdx = 0;
    m_isStart = false;
    isClick = true;
    ShowButton();
    if (prize_HbProgress && prizes::CashGain(random) > 0) prize_HbProgress->AddValues(random);
    if (prize_PhoneProgress && prizes::PhoneGain(random) > 0) prize_PhoneProgress->AddValues(random);
}

// Hides the panel whatever is passed in.
void PrizePanel::SetActive(bool /*isOpen*/) { GetNode().SetActive(false); }

// --- template

namespace {
const tk::Color kTitleColor = tk::Color::Rgb(255, 236, 170);
const tk::Color kTitleOutline = tk::Color::Rgb(150, 30, 40);
const tk::Color kBodyText = tk::Color::Rgb(110, 60, 30);

struct PrizeLook {
    const char* sprite;
    const char* label;
};
// In the order of the prize index, so it must keep step with kNumbers and with CashGain and
// PhoneGain. The labels are just text: a changed amount here does not change what the bars
// receive.
constexpr std::array<PrizeLook, prizes::kPrizeCount> kLooks{{
    {"ui/redpacket", "10元"},
    {"prizes/phone", "碎片x5"},
    {"ui/redpacket", "5元"},
    {"prizes/phone", "碎片x3"},
    {"ui/redpacket", "1元"},
    {"prizes/phone", "碎片x1"},
    {"ui/redpacket", "0.3元"},
    {"prizes/thanks", "谢谢参与"},
}};

// Ring order, clockwise from the top left of a 3 × 3 grid around the draw button.
constexpr std::array<tk::Vec2, PrizePanel::kRingSize> kRing{{
    {-235, 235}, {0, 235}, {235, 235}, {235, 0}, {235, -235}, {0, -235}, {-235, -235}, {-235, 0}}};

tk::Node& BuildTips2(tk::Node& parent) {
    auto& image = ui::Image(parent, "Tips2", "ui/toast", {0, -300}, {680, 110});
    ui::Label(image.GetNode(), "Text", "视频还没准备好，请稍后再试", {0, 0}, 42, tk::Color::White(), {640, 90});
    return image.GetNode();
}

// One bar: its icon, the track with its fill and figure, its button, and the flying gain.
template <class Bar>
Bar& BuildBar(tk::Node& body, const char* name, float y, const char* icon, const char* caption, const char* button,
              const char* buttonLabel) {
    // This name is also the prefix of the bar's stored figures, so changing it loses sight of
    // saved progress.
    tk::Node& node = ui::Empty(body, name, {0, y}, {860, 140});
    auto& bar = node.AddComponent<Bar>();
    ui::Image(node, "icon", icon, {-370, 0}, {90, 100}).raycastTarget = false;
    ui::Label(node, "caption", caption, {-90, 46}, 32, kBodyText, {420, 44});
    ui::Image(node, "track", "ui/bar_bg", {-60, -10}, {500, 52}).raycastTarget = false;
    auto& fill = ui::Image(node, "img_Progress", "ui/bar_fill", {-60, -10}, {490, 42});
    fill.fillMethod = tk::FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    bar.img_Progress = &fill;
    bar.text_Progress = &ui::Outlined(ui::Label(node, "text_Progress", "0/100", {-60, -10}, 32, tk::Color::White(), {480, 44}),
                                      kTitleOutline, 2);
    ui::Button(node, button, "ui/button_yellow", {330, 0}, {170, 90}, buttonLabel, 40)
        .AddListener([&bar] {
            T.ButtonSound();
            // The two bar classes name their members differently, so the choice is made at compile
            // time; an ordinary if would not compile for either.
            if constexpr (std::is_same_v<Bar, Prize_HbProgress>) {
                bar.OnTiXianClick();
            } else {
                bar.OnAddressClick();
            }
        });
    tk::Node& ui = ui::Empty(node, std::is_same_v<Bar, Prize_HbProgress> ? "moneyUI" : "phoneUI", {-60, 0}, {200, 200});
    // Fly takes this position as the start: the icon drops from 330 above to the holder's centre,
    // and returns here afterwards.
    tk::Node& flying = ui::Image(ui, std::is_same_v<Bar, Prize_HbProgress> ? "addHongbao" : "addPhone", icon, {0, 330},
                                 {90, 100})
                           .GetNode();
    flying.localScale = {0, 0, 0};
    auto& gain = ui::Outlined(ui::Label(ui, std::is_same_v<Bar, Prize_HbProgress> ? "moneyText" : "phoneText", "",
                                        {0, 70}, 44, kTitleColor, {200, 60}),
                              kTitleOutline, 3);
    if constexpr (std::is_same_v<Bar, Prize_HbProgress>) {
        bar.moneyUI = &ui;
        bar.addHongbao = &flying;
        bar.moneyText = &gain;
    } else {
        bar.phoneUI = &ui;
        bar.addPhone = &flying;
        bar.phoneText = &gain;
    }
    gain.GetNode().SetActive(false);
    // Holder and gain are switched off separately because Fly switches both on and, when the
    // flight ends, both off.
    ui.SetActive(false);
    return bar;
}
}  // namespace

tk::Node& BuildPrizePanel(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, kObjectName, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& view = root.AddComponent<PrizePanel>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 40}, {980, 1600});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 720}, {760, 180});
    ui::Outlined(ui::Label(body, "title", "幸运抽奖", {0, 730}, 76, kTitleColor, {600, 100}), kTitleOutline, 5).bold = true;
    ui::Button(body, "closeBtn", "ui/close", {440, 730}, {90, 90}).AddListener([&view] {
        T.ButtonSound();
        view.SetActive(false);
    });

    // The winner ticker.
    auto& strip = ui::Image(body, "PrizeBanner", "ui/toast", {0, 580}, {800, 76});
    strip.raycastTarget = false;
    auto& banner = strip.GetNode().AddComponent<PrizeBanner>();
    banner.contentText = &ui::Label(strip.GetNode(), "contentText", "", {0, 0}, 34, tk::Color::White(), {760, 60});
    banner.contentText_2 = &ui::Label(strip.GetNode(), "contentText_2", "", {0, -70}, 34, tk::Color::White(), {760, 60});

    tk::Node& ring = ui::Empty(body, "ring", {0, 170}, {720, 720});
    // Slots are added in the order of kRing, so rewardList[k] sits at kRing[k] and counting up
    // moves the light clockwise.
    for (int k = 0; k < PrizePanel::kRingSize; ++k) {
        const PrizeLook& look = kLooks[static_cast<std::size_t>(PrizePanel::PrizeShownAt(k))];
        auto& slot = ui::Image(ring, "rewardList" + std::to_string(k), view.btnSprit[0], kRing[static_cast<std::size_t>(k)],
                               {220, 220});
        slot.raycastTarget = false;
        ui::Image(slot.GetNode(), "icon", look.sprite, {0, 20}, {104, 114}).raycastTarget = false;
        ui::Outlined(ui::Label(slot.GetNode(), "Text", look.label, {0, -70}, 34, tk::Color::White(), {220, 48}),
                     kTitleOutline, 3);
        view.rewardList.push_back(&slot);
    }
    auto& draw = ui::Button(ring, "btn", view.btnSp[0], {0, 0}, {220, 220});
    draw.AddListener([&view] {
        T.ButtonSound();
        view.StartPrizeClick();
    });
    // The button's own image, kept so ShowButton can swap its picture between free and video
    // draws.
    view.btn = draw.GetNode().GetComponent<tk::Image>();
    ui::Outlined(ui::Label(draw.GetNode(), "Text", "抽奖", {0, 16}, 60, tk::Color::White(), {220, 80}),
                 tk::Color::Rgb(160, 40, 20), 4)
        .bold = true;
    view.btnVideo = &ui::Image(draw.GetNode(), "video", "icon/video", {0, -62}, {60, 60}).GetNode();
    view.btnVideo->GetComponent<tk::Image>()->raycastTarget = false;

    // A first text only; ShowTitle writes the real count at the first showing.
    view.titleText = &ui::Label(body, "titleText", "剩余免费次数： 4/4", {0, -230}, 42, kBodyText, {800, 60});
    view.prize_HbProgress =
        &BuildBar<Prize_HbProgress>(body, "Prize_HbProgress", -360, "ui/redpacket", "现金红包 满100元可提现", "OnTiXianClick", "提现");
    view.prize_PhoneProgress = &BuildBar<Prize_PhoneProgress>(body, "Prize_PhoneProgress", -540, "prizes/phone",
                                                              "手机碎片 集满100片兑换手机", "OnAddressClick", "兑换");
    ui::Label(body, "rule", "每天10次抽奖机会，前4次免费", {0, -680}, 32, kBodyText, {860, 50});
    // Holds the builder and not a node; TipOpen passes it to FloatTip when the tip is needed.
    view.Tips2 = BuildTips2;
    return root;
}

}  // namespace gp
