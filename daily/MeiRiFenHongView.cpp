/*
 * Pays a small amount into the balance each second while the day's time lasts, and adds time for
 * watched videos. DayCheck either grants a new day's time or takes up the stored rest; Run spends
 * it second by second, and EndOfRun then offers an extension until the limit is used. The shared
 * state is remaining_: Run counts it down, Grant adds to it, and both store it, while running_
 * keeps them to a single Run. Payment goes on with the panel closed; only the animations and the
 * counting label depend on it being shown.
 */
#include "daily/MeiRiFenHongView.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "app/AppKeys.h"
#include "app/Balance.h"
#include "app/BalanceLabel.h"
#include "app/EntryDock.h"
#include "app/Game.h"
#include "app/GameRoot.h"
#include "app/PanelLoader.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/MirvoUtility.h"
#include "platform/core/Format.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// The host sends the extension video's outcome to the view by this name.
constexpr const char* kViewName = "MeiRiFenHongView";

std::string Seconds(int seconds) { return "剩余" + std::to_string(seconds) + "秒"; }
}  // namespace

void MeiRiFenHongView::Awake() {
    Instance = GetHandle<MeiRiFenHongView>();
    RegisterMessage("VideoCallback", [this](const std::string& status) { VideoCallback(status); });
}

void MeiRiFenHongView::Start() {
    ShowYuE();
    if (onClickAd_Btn) {
        onClickAd_Btn->GetNode().SetActive(false);
        onClickAd_Btn->AddListener([this] { OnClickAddBtn(); });
    }
    StopTimeBg();
    // Read before the first bob can move the sign: SyncAnimations rises from this place and puts
    // the sign back at it.
    if (fuHao) fuHaoPos_ = fuHao->localPosition;
    StopFuHao();
    started_ = true;
    if (plat::Get(Svc().prefs, kFirstcomeFenHong, "0") != "0") {
        // Keeps a later FirstComeMarked from starting a second day check.
        dayChecked_ = true;
        StartSequence(DayCheck());
    } else {
        // Without the mark no run starts; the pill just shows the time that the current balance
        // tier would give.
        ShowRemaining(AddTime());
    }
}

void MeiRiFenHongView::FirstComeMarked() {
    // Before Start, Start reads the mark itself.
    if (!started_ || dayChecked_) return;
    dayChecked_ = true;
    StartSequence(DayCheck());
}

void MeiRiFenHongView::Update(float dt) { gate.Update(dt, *this); }

// A balance equal to a limit belongs to the higher tier: exactly rewardLimit_1 gives 1. The tier
// is worked out on each call, so the pay per second can change in the middle of a run as the
// balance grows.
int MeiRiFenHongView::Tier() const {
    if (T.playerYuE < rewardLimit_1) return 0;
    if (T.playerYuE < rewardLimit_2) return 1;
    return 2;
}

float MeiRiFenHongView::Step() const {
    switch (Tier()) {
        case 0: return step_0;
        case 1: return step_1;
        default: return step_2;
    }
}

// Depends on the balance at the moment of the call, so an extension may differ in length from the
// time the day began with.
int MeiRiFenHongView::AddTime() const {
    switch (Tier()) {
        case 0: return addtime_0;
        case 1: return addtime_1;
        default: return addtime_2;
    }
}

tk::Sequence MeiRiFenHongView::DayCheck() {
    bool newDay = false;
    co_await MirvoUtility::GetServerTime("Now", newDay);
    auto& prefs = Svc().prefs;
    if (newDay) {
        onClickTime = 0;
        remaining_ = AddTime();
        {
            // Both values are reset together: new time beside yesterday's press count could leave
            // the player without extensions.
            plat::PrefBatch batch(prefs);
            plat::Set(prefs, kOnClickTime, 0);
            plat::Set(prefs, kShengYuTime, static_cast<float>(remaining_));
        }
        ShowRemaining(remaining_);
        StartRun();
        co_return;
    }
    // The same day, or no answer: the stored run resumes.
    const float left = plat::Get(prefs, kShengYuTime, 0);
    // The most that a day can add up to: the first grant plus limittimes extensions, each taken at
    // the longest tier. With a limit of 3 and a longest time of 300, that is 4 * 300 = 1200
    // seconds.
    const int longest = (limittimes + 1) * std::max({addtime_0, addtime_1, addtime_2});
    // The check comes before the cast to int, which is undefined for values an int cannot hold.
    // NaN needs isfinite, since it compares false with both bounds and would pass them.
    if (!std::isfinite(left) || left < 0 || left > static_cast<float>(longest)) {
        spdlog::warn("ShengYuTime holds {}, out of range; read as 0", left);
        remaining_ = 0;
    } else {
        remaining_ = static_cast<int>(left);
    }
    onClickTime = plat::Get(prefs, kOnClickTime, 0);
    // A damaged count is taken as used up; reading it as 0 would hand out a full set of extensions
    // again.
    if (onClickTime < 0 || onClickTime > limittimes) {
        spdlog::warn("OnClickTime holds {}, out of range; read as all used", onClickTime);
        onClickTime = limittimes;
    }
    ShowRemaining(remaining_);
    if (remaining_ <= 0 && onClickTime >= limittimes) ShowExhausted();
    // Called even with no time left: Run then skips its loop and goes straight to EndOfRun, which
    // puts up the button or the used-up text.
    StartRun();
}

void MeiRiFenHongView::StartRun() {
    // Grant can ask for a run while one is going. A second one would take seconds off remaining_
    // as well and pay twice as fast.
    if (running_) return;
    running_ = true;
    StartSequence(Run());
}

tk::Sequence MeiRiFenHongView::Run() {
    StopTimeBg();
    StartFuHao();
    auto& prefs = Svc().prefs;
    // Reads remaining_ anew each second, so time granted during the wait lengthens this same run.
    while (remaining_ > 0) {
        const float before = T.playerYuE;
        // The second is taken off before it is paid, so the time stored with the money already
        // leaves it out. With 300 left, the first pass pays one step and stores 299; a restart
        // goes on from there and does not pay that second again.
        --remaining_;
        {
            // The second's money and the mark that it was paid.
            plat::PrefBatch batch(prefs);
            Credit(Step(), {.name = "dividend", .show = BalanceShow::Now});
            plat::Set(prefs, kShengYuTime, static_cast<float>(remaining_));
        }
        const float after = T.playerYuE;
        // The last count-up lasts as long as the wait, so it may not have finished; two of them
        // would write the same label in turn.
        if (yuEAnimation_) yuEAnimation_.Kill();
        yuEAnimation_ = {};
        if (playerYuE_text && playerYuE_text->IsActiveAndEnabled()) {
            yuEAnimation_ = GetScene()
                                .Tweens()
                                .Value(before, after, 1,
                                       [text = playerYuE_text->GetHandle<tk::Text>()](float v) {
                                           // Holds a handle because the label may be destroyed
                                           // before the count-up ends.
                                           if (auto* t = text.Get()) t->text = BalanceText(v, 4);
                                       })
                                .SetEase(tk::Ease::Linear);
        } else if (playerYuE_text) {
            // The panel is closed: nothing to count up, and no frames to make for it.
            playerYuE_text->text = BalanceText(after, 4);
        }
        co_await tk::Wait(1);
        // Written after the wait, so the pill moves on only when the paid second is over, and
        // includes time granted meanwhile.
        ShowRemaining(remaining_);
    }
    // Cleared before EndOfRun offers the extension, because StartRun does nothing while it is set.
    running_ = false;
    EndOfRun();
}

void MeiRiFenHongView::EndOfRun() {
    // Started for both outcomes; ShowExhausted stops the pulse again when no extension is left.
    StartTimeBg();
    StopFuHao();
    if (onClickAd_Btn) onClickAd_Btn->GetNode().SetActive(true);
    if (shengyutime) shengyutime->GetNode().SetActive(false);
    if (onClickTime < limittimes) {
        ShowRemaining(AddTime());
        if (shengyutime) shengyutime->GetNode().SetActive(false);
        if (onClickAd_img) onClickAd_img->SetActive(true);
        if (onclick_txt1) {
            onclick_txt1->GetNode().SetActive(true);
            onclick_txt1->text = "点击增加" + std::to_string(AddTime()) + "秒";
        }
        if (onclick_txt2) onclick_txt2->GetNode().SetActive(false);
    } else {
        ShowExhausted();
    }
}

// Leaves the button itself as it is. With the limit used, a press on it only makes the sound, as
// OnClickAddBtn returns early.
void MeiRiFenHongView::ShowExhausted() {
    if (shengyutime) shengyutime->GetNode().SetActive(false);
    if (onClickAd_img) onClickAd_img->SetActive(false);
    if (onclick_txt1) onclick_txt1->GetNode().SetActive(false);
    if (onclick_txt2) onclick_txt2->GetNode().SetActive(true);
    StopTimeBg();
}

void MeiRiFenHongView::ShowRemaining(int seconds) {
    if (shengyutime) shengyutime->text = Seconds(seconds);
}

void MeiRiFenHongView::ShowYuE() {
    if (playerYuE_text) playerYuE_text->text = BalanceText(T.playerYuE, 4);
}

void MeiRiFenHongView::OnClickAddBtn() {
    T.ButtonSound();
    if (onClickTime >= limittimes) return;
    // With istest set the press grants the time at once; otherwise the grant waits for the host's
    // answer in VideoCallback.
    if (auto* root = GameRoot::Instance.Get(); root && root->istest) {
        Grant();
    } else {
        gate.Press(kViewName, [this] { FloatTip(ADTip2, main ? *main : GetNode()); });
    }
    T.Report("addtime_click");
}

void MeiRiFenHongView::VideoCallback(const std::string& status) {
    // Only Granted changes the time or the press count; after the other outcomes the extension
    // button stays up.
    switch (gate.OnStatus(status, true)) {
        case ViewVideoGate::Outcome::Granted: Grant(); break;
        case ViewVideoGate::Outcome::Failed:
        case ViewVideoGate::Outcome::NoAd: break;
        case ViewVideoGate::Outcome::Ignored:
            spdlog::info("dividend video answered '{}': nothing granted", status);
            break;
    }
}

void MeiRiFenHongView::Grant() {
    // Checked again although the press checked it, because the video's answer arrives later and
    // the count may have changed.
    if (onClickTime >= limittimes) {
        spdlog::info("dividend extension granted with none left today; nothing added");
        return;
    }
    auto& prefs = Svc().prefs;
    // A run that is going gets longer; two runs side by side would both write "ShengYuTime".
    remaining_ += AddTime();
    ++onClickTime;
    {
        // Stored as a pair: the count alone would use up an extension without its seconds, the
        // time alone would give the seconds without using one.
        plat::PrefBatch batch(prefs);
        plat::Set(prefs, kOnClickTime, onClickTime);
        plat::Set(prefs, kShengYuTime, static_cast<float>(remaining_));
    }
    ShowRemaining(remaining_);
    if (shengyutime) shengyutime->GetNode().SetActive(true);
    if (onClickAd_Btn) onClickAd_Btn->GetNode().SetActive(false);
    // Has an effect only if the last run has ended; a run still going picks up the added time by
    // itself.
    StartRun();
    T.Report("QV_ad_reward_show,place,addtime,level," + std::to_string(T.reportlevel));
}

void MeiRiFenHongView::OpenView() {
    // Without a run going, the label does not follow the balance, so it is brought up to date at
    // each opening.
    ShowYuE();
    if (dimmer) dimmer->SetActive(true);
    if (!main) return;
    main->SetActive(true);
    Tools::OpenPanelAnimator(*main);
    // Must follow SetActive, since SyncAnimations takes main's active state as the sign that the
    // panel is shown.
    SyncAnimations();
}

void MeiRiFenHongView::CloseView() {
    T.ButtonSound();
    if (!main) return;
    // Only main and the dimmer are switched off, once the closing animation ends; the view's own
    // node stays active, so a run keeps paying. The handle covers a view destroyed before then.
    Tools::ClosePanelAnimator(*main, [view = GetHandle<MeiRiFenHongView>()] {
        auto* self = view.Get();
        if (!self) return;
        self->main->SetActive(false);
        if (self->dimmer) self->dimmer->SetActive(false);
        self->SyncAnimations();
    });
}

#ifndef NDEBUG
void MeiRiFenHongView::HouMenAddMoney10() { AddMoney(10); }
void MeiRiFenHongView::HouMenAddMoney1() { AddMoney(1); }
#endif

// Leaves remaining_ and the press count alone, so this money does not use up any of the day's
// time.
void MeiRiFenHongView::AddMoney(float yuan) {
    Credit(yuan, {.name = "dividend test button", .show = BalanceShow::Now});
    ShowYuE();
}

// --- animations: the time pill pulses while a run waits for a press; the sign bobs while
// money flows. They play only while the panel is shown, so a closed panel costs no redraws.

void MeiRiFenHongView::StartTimeBg() {
    // Records only the wish. It survives closing the panel, so the pulse comes back at the next
    // opening.
    timeBgWanted_ = true;
    SyncAnimations();
}

void MeiRiFenHongView::StopTimeBg() {
    timeBgWanted_ = false;
    SyncAnimations();
}

void MeiRiFenHongView::StartFuHao() {
    fuHaoWanted_ = true;
    SyncAnimations();
}

void MeiRiFenHongView::StopFuHao() {
    fuHaoWanted_ = false;
    SyncAnimations();
}

// Brings both animations in line with what is wanted and whether the panel is shown. It may be
// called at any time: a running animation is not started twice, and a stopped one is not stopped
// again.
void MeiRiFenHongView::SyncAnimations() {
    const bool shown = main && main->ActiveSelf();
    if (timeBg) {
        if (timeBgWanted_ && shown && !timeBgAnimation_) {
            timeBg->localScale = {1, 1, 1};
            timeBgAnimation_ = GetScene().Tweens().Scale(*timeBg, 1.06f, 0.6f).SetLoops(-1, tk::LoopType::Yoyo);
        } else if (!(timeBgWanted_ && shown) && timeBgAnimation_) {
            timeBgAnimation_.Kill();
            timeBgAnimation_ = {};
            // The pulse may be stopped at a scale between 1 and 1.06, so the pill is put back to
            // its normal size.
            timeBg->localScale = {1, 1, 1};
        }
    }
    if (fuHao) {
        if (fuHaoWanted_ && shown && !fuHaoAnimation_) {
            tk::Vec3 up = fuHaoPos_;
            up.y += 14;
            fuHaoAnimation_ = GetScene().Tweens().MoveLocal(*fuHao, up, 0.5f).SetLoops(-1, tk::LoopType::Yoyo);
        } else if (!(fuHaoWanted_ && shown) && fuHaoAnimation_) {
            fuHaoAnimation_.Kill();
            fuHaoAnimation_ = {};
            // Without this the sign could stay up to 14 units too high after the bob stops.
            fuHao->localPosition = fuHaoPos_;
        }
    }
}

// --- templates

namespace {
const tk::Color kTitleColor = tk::Color::Rgb(255, 236, 170);
const tk::Color kTitleOutline = tk::Color::Rgb(150, 30, 40);
const tk::Color kBodyText = tk::Color::Rgb(110, 60, 30);
const tk::Color kMoney = tk::Color::Rgb(230, 50, 40);

tk::Node& BuildADTip2(tk::Node& parent) {
    auto& image = ui::Image(parent, "ADTip2", "ui/toast", {0, -130}, {680, 110});
    ui::Label(image.GetNode(), "Text", "广告还未准备好，请稍后再试", {0, 0}, 42, tk::Color::White(), {640, 90});
    return image.GetNode();
}

// Makes the view on the game view's first frame: its day check and runs do not wait for
// the player to open it.
class FenHongEntry : public tk::Component {
protected:
    void Start() override {
        // One view per game: it outlives a game view that is made again.
        if (MeiRiFenHongView::Instance) return;
        LoadGamePanel(kViewName);
    }
};
}  // namespace

tk::Node& BuildMeiRiFenHongView(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, kViewName, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& view = root.AddComponent<MeiRiFenHongView>();
    view.dimmer = &ui::Dimmer(root).GetNode();

    auto& bodyImage = ui::Image(root, "main", "ui/panel", {0, 120}, {900, 760});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    view.main = &body;
    ui::Image(body, "banner", "ui/banner", {0, 350}, {720, 180});
    ui::Outlined(ui::Label(body, "title", "每日分红", {0, 360}, 74, kTitleColor, {600, 100}), kTitleOutline, 5).bold = true;
    ui::Label(body, "explain", "分红期间红包余额每秒自动增长", {0, 240}, 38, kBodyText, {800, 60});

    ui::Image(body, "glow", "ui/glow", {0, 80}, {520, 340});
    ui::Label(body, "yuELabel", "红包余额（元）", {0, 165}, 36, kBodyText, {600, 56});
    view.fuHao = &ui::Outlined(ui::Label(body, "fuHao", "¥", {-250, 80}, 84, kMoney, {100, 110}), tk::Color::White(), 3)
                      .GetNode();
    view.playerYuE_text = &ui::Outlined(ui::Label(body, "playerYuE_text", "0.0000", {30, 80}, 96, kMoney, {520, 120}),
                                        tk::Color::White(), 4);
    view.playerYuE_text->bold = true;

    // The time pill; the add-time button takes its place once a run has ended.
    auto& pill = ui::Image(body, "timeBg", "ui/panel_dark", {0, -70}, {460, 90});
    // Half of the height of 90, which makes the ends fully round.
    pill.cornerRadius = 45;
    view.timeBg = &pill.GetNode();
    view.shengyutime = &ui::Label(pill.GetNode(), "shengyutime", "剩余300秒", {0, 2}, 42, tk::Color::Rgb(255, 240, 190), {440, 70});

    // Lies at the pill's place and is larger, 520 by 130 against 460 by 90, so it covers the pill
    // while shown.
    view.onClickAd_Btn = &ui::Button(body, "OnClickAddBtn", "ui/button_yellow", {0, -70}, {520, 130});
    tk::Node& add = view.onClickAd_Btn->GetNode();
    view.onClickAd_img = &ui::Image(add, "onClickAd_img", "icon/video", {-170, 4}, {72, 72}).GetNode();
    view.onclick_txt1 = &ui::Outlined(ui::Label(add, "onclick_txt1", "点击增加300秒", {40, 4}, 44, tk::Color::White(), {360, 90}),
                                      tk::Color::Rgb(170, 90, 10), 3);
    view.onclick_txt2 = &ui::Outlined(ui::Label(add, "onclick_txt2", "今日次数已用完", {0, 4}, 44, tk::Color::White(), {460, 90}),
                                      tk::Color::Rgb(120, 120, 120), 3);
    view.onclick_txt2->GetNode().SetActive(false);
    ui::Label(body, "rule", "每天可观看视频延长3次", {0, -215}, 34, kBodyText, {800, 56});
    view.ADTip2 = BuildADTip2;

    tk::Button& close = ui::Button(body, "CloseView", "ui/close", {400, 350}, {84, 84});
    // The reference stays valid as long as the button does, since the button sits below the node
    // that holds the view.
    close.AddListener([&view] { view.CloseView(); });
    // Only the dimmer and the body start hidden. The root stays active so that the day check and
    // the runs can work before the first opening.
    view.dimmer->SetActive(false);
    body.SetActive(false);
    return root;
}

void BuildMeiRiFenHongEntry(tk::Node& gameView) {
    tk::Button& entry = AddEntry(gameView, kFenHongSlot, "OpenMeiRiFenHongView", "icon/fenhong", "每日分红");
    entry.GetNode().AddComponent<FenHongEntry>();
    entry.AddListener([] {
        T.ButtonSound();
        // Until FenHongEntry has made the view, a press only plays the sound.
        if (auto* view = MeiRiFenHongView::Instance.Get()) view->OpenView();
    });
}

}  // namespace gp
