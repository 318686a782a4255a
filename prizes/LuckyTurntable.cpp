/*
 * Takes the wheel from a tap on the start button to the reward panel. The tap asks for a video;
 * the host's coin answer, or a granted video status counted as 100 coins, reaches OnStartClick,
 * which chooses the stop, spends a spin and sets State::Prepared. Update turns the wheel from
 * there, goes over to State::End after _minTime and calls Stop at the target. The lights run
 * beside it as sequences that read animator and isDown. The first answer clears asked_ and
 * gate.pending, so a late status of the same video starts no second spin.
 */
#include "prizes/LuckyTurntable.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "app/Feature.h"
#include "app/Game.h"
#include "app/GameBoard.h"
#include "app/GameRoot.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Toast.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/AndroidCallBack.h"
#include "bridge/VideoRequest.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
constexpr const char* kObjectName = "LuckyTurntable";
constexpr int kTurntableModule = 2;
constexpr int kRewardedVideoType = 2;
// A coin answer beyond this is not a video reward: it spins nothing.
constexpr int kMaxSpinCoins = 1'000'000;
// The stop is over once the wheel is this close to its target.
constexpr float kStopTolerance = 1;
// The lights slow down this long after the stop begins.
constexpr float kLightsDownAfter = 4;
constexpr float kLightStep = 0.12f;
constexpr float kLightStepDown = 0.3f;

// Does nothing while there is no board.
void SetHbTypes(int value) {
    if (auto* board = CurrentBoard()) board->HbTypes() = value;
}

plat::LocalDateTime Today() { return Svc().clock.Local(); }
}  // namespace

void LuckyTurntable::Awake() {
    Instance = GetHandle<LuckyTurntable>();
    CurState(State::None);
    animator = false;
    if (lingqu_btn) lingqu_btn->AddListener([this] { RewardEvent(); });
    if (btnStart) btnStart->AddListener([this] {
        T.ButtonSound();
        ShowVideoStart();
    });
    if (back) back->AddListener([this] {
        T.ButtonSound();
        CloseAnimator();
    });
    // Without a receiver there is no coin route, and a spin can then come only from the
    // VideoCallback message or test mode.
    if (auto* receiver = AndroidCallBack::Instance.Get()) {
        receiver->routes.startTurntable = BindAlive(*this, &LuckyTurntable::OnStartClick);
    }
    RegisterMessage("VideoCallback", [this](const std::string& status) { VideoCallback(status); });
}

void LuckyTurntable::OnEnable() {
    if (main) Tools::OpenPanelAnimator(*main);
    // Closing the reward panel that the wheel opens must not set up a new board.
    SetHbTypes(1);
    // Judged at each showing, since the panel is hidden rather than destroyed and may come back on
    // another day.
    RefillForToday();
    // A spin interrupted by closing the panel goes on; its lights with it.
    if (animator) lights_ = StartSequence(Lights());
}

void LuckyTurntable::RefillForToday() {
    auto& prefs = Svc().prefs;
    const plat::LocalDateTime today = Today();
    if (kChangeNumDay.Judge(prefs, today) != StoredDayIs::Today) {
        changes = kDailySpins;
        // The count means nothing without the day it belongs to, so both are written in one batch.
        plat::PrefBatch batch(prefs);
        plat::Set(prefs, kChangeNum, changes);
        kChangeNumDay.Store(prefs, today);
    } else {
        changes = plat::Get(prefs, kChangeNum, kDailySpins);
        // A stored 11 or -1 reads as 10. The bad value stays in the store until a spin writes a
        // new count.
        if (changes < 0 || changes > kDailySpins) {
            spdlog::warn("turntable: stored spins {} out of range; read as {}", changes, kDailySpins);
            changes = kDailySpins;
        }
    }
    ShowChanges();
}

void LuckyTurntable::ShowChanges() {
    if (changesNum) changesNum->text = "今日剩余" + std::to_string(changes) + "次";
}

// Change the state through here, not through _state: the start button is enabled from the same
// value, and a direct write would leave the two apart.
void LuckyTurntable::CurState(State state) {
    _state = state;
    if (btnStart) btnStart->interactable = state == State::None;
}

// Takes a stop angle on the wheel and keeps the rotation computed from it, so EndAngle() returns
// the target of the easing and not the value passed in.
void LuckyTurntable::EndAngle(float value) { _endAngle = prizes::EndAngleFor(value); }

float LuckyTurntable::GetCurClockwiseAngle() const { return node ? prizes::ClockwiseAngle(node->rotationZ) : 0; }

void LuckyTurntable::ShowVideoStart() {
    if (_state != State::None) return;
    if (changes <= 0) {
        ShowToast("今日抽奖次数已用完，明天再来吧");
        return;
    }
    auto* receiver = AndroidCallBack::Instance.Get();
    // Set before the request, because the host's coin answer is routed by this number.
    if (receiver) receiver->modularType = kTurntableModule;
    asked_ = true;
    gate.Asked();
    // Test mode skips the video and spins as if 100 coins had been answered.
    if (auto* root = GameRoot::Instance.Get(); root && root->istest) {
        OnStartClick(100);
        return;
    }
    // The spin comes with the host's coin answer (routes.startTurntable), not with "suss".
    RequestRewardedVideo(kRewardedVideoType, [](const std::string&) {});
}

void LuckyTurntable::VideoCallback(const std::string& status) {
    if (gate.OnStatus(status, false) != ViewVideoGate::Outcome::Granted) return;
    // Other panels listen to the same message, so a granted status spins the wheel only if this
    // panel has an open request.
    if (!asked_) {
        spdlog::info("turntable: a video answer it did not ask for; no spin");
        return;
    }
    OnStartClick(100);
}

// Every spin starts here, whichever answer brought it. Answers that cannot spin (negative or above
// 1,000,000 coins, wheel already turning, no spins left) still open the reward panel and leave the
// count alone; 0 and 1,000,000 are both accepted.
void LuckyTurntable::OnStartClick(int coinNum) {
    // Cleared before the checks, so that even a refused answer uses up the request.
    asked_ = false;
    gate.pending = false;
    if (coinNum < 0 || coinNum > kMaxSpinCoins) {
        spdlog::warn("turntable: a coin answer of {} coins spins nothing", coinNum);
        ShowRewardPanel();
        return;
    }
    if (_state != State::None) {
        spdlog::info("turntable: a coin answer while the wheel turns; shown at once");
        ShowRewardPanel();
        return;
    }
    if (changes <= 0) {
        // The host has paid: its reward shows even without a spin.
        ShowRewardPanel();
        return;
    }
    // Lights loops while this is true, so it is set before the sequence starts.
    animator = true;
    // The previous spin may have left this true, which would start the new one with slow lights.
    isDown = false;
    // Two light sequences at once would both keep changing the same sprite.
    StopSequence(lights_);
    lights_ = StartSequence(Lights());

    const prizes::RewardClass rewardClass = prizes::ClassOfCoins(coinNum);
    std::span<const int> angles = prizes::StopAngles(rewardClass);
    const int pick = Svc().random.Range(0, static_cast<int>(angles.size()));
    // The clamp keeps the index inside the span whatever number was drawn. It needs a span of at
    // least one angle, so each reward class must have one.
    EndAngle(static_cast<float>(angles[static_cast<std::size_t>(std::clamp(pick, 0, static_cast<int>(angles.size()) - 1))]));
    // Kept as a number because GiveReward uses it as an index into its ranges.
    rewardtype = static_cast<int>(rewardClass);

    CurState(State::Prepared);
    // Both the speeding up and the minimum turning time are measured from this zero.
    _time = 0;
    // Stored now, so closing the game during the spin does not give the spin back.
    ReduceChange();
}

void LuckyTurntable::ReduceChange() {
    changes = std::max(0, changes - 1);
    ShowChanges();
    auto& prefs = Svc().prefs;
    plat::PrefBatch batch(prefs);
    plat::Set(prefs, kChangeNum, changes);
    kChangeNumDay.Store(prefs, Today());
}

void LuckyTurntable::Update(float dt) {
    if (_state == State::None || !node) return;
    _time += dt;
    WakeIn(0);  // the wheel moves every frame while it turns
    if (_state == State::Start || _state == State::Prepared) {
        // The share of full speed: with AcceleateTime 1 and velocity 600, half a second in gives
        // 0.5, or 300 degrees a second. The test for 0 also avoids a division by zero.
        _factor = AcceleateTime > 0 ? std::min(_time / AcceleateTime, 1.0f) : 1.0f;
        node->rotationZ -= dt * _factor * static_cast<float>(velocity);
        // Only Prepared goes on to End; a wheel put in State::Start keeps turning until the state
        // is changed from outside.
        if (_state == State::Prepared && _time > _minTime) {
            CurState(State::End);
            // Drops the whole turns made so far. From rest at 0 the defaults turn the wheel about
            // 900 degrees in 2 s (300 speeding up, 600 at full speed); left at -900, it would have
            // to run backwards to a target of -750. The folded angle points the same way, so the
            // picture does not jump.
            _tmpAngle = GetCurClockwiseAngle();
            node->rotationZ = _tmpAngle;
            StopSequence(down_);
            down_ = StartSequence(DownAfter(kLightsDownAfter));
        }
        return;
    }
    // State::End: ease toward the target by the frame's share of what is left.
    _tmpAngle += (_endAngle - _tmpAngle) * std::min(dt, 1.0f);
    // The share above is capped at 1, so a frame longer than a second lands on the target instead
    // of passing it.
    node->rotationZ = _tmpAngle;
    // The easing only comes ever closer, so a tolerance has to end it. What is left shrinks by a
    // factor of about 2.7 a second: 500 degrees take some 6.2 s to fall to 1, and the last degree
    // is then set at once.
    if (std::fabs(_tmpAngle - _endAngle) <= kStopTolerance) {
        node->rotationZ = _endAngle;
        Stop();
    }
}

// The state goes back to None first, so the reward panel and the finish callback find the wheel
// ready for another spin.
void LuckyTurntable::Stop() {
    CurState(State::None);
    animator = false;
    // Stopped before the unlit picture is set, or a waiting light step could paint over it.
    StopSequence(lights_);
    StopSequence(down_);
    if (light_Img) light_Img->sprite = noLight;
    ShowRewardPanel();
    // Released only if it is still this wheel's number, so another module's claim is left in
    // place.
    if (auto* receiver = AndroidCallBack::Instance.Get(); receiver && receiver->modularType == kTurntableModule) {
        receiver->modularType = 0;
    }
    if (OnFinish) {
        // Moved out and emptied before the call: each callback runs once, and one registered from
        // inside it is kept for the next spin.
        auto finish = std::move(OnFinish);
        OnFinish = nullptr;
        finish();
    }
}

void LuckyTurntable::ShowRewardPanel() {
    RunOpener("RewardPanel");
}

void LuckyTurntable::SetOnFinishCallback(std::function<void()> onFinish) {
    if (!OnFinish) {
        OnFinish = std::move(onFinish);
        return;
    }
    // Callbacks add up and run in the order they were registered. The first is known to be set,
    // the second may be empty and is tested.
    OnFinish = [first = std::move(OnFinish), second = std::move(onFinish)] {
        first();
        if (second) second();
    };
}

void LuckyTurntable::GiveReward() {
    // One range per reward class, in hundredths of a yuan: class 0 with 11 drawn shows 0.11元,
    // class 2 with 200 shows 2元.
    static constexpr std::array<std::pair<int, int>, 3> kRanges{{{11, 20}, {21, 50}, {101, 200}}};
    const auto [lo, hi] = kRanges[static_cast<std::size_t>(std::clamp(rewardtype, 0, 2))];
    // The amount goes to the label and nowhere else; nothing is stored or credited here.
    const int amount = Svc().random.Range(lo, hi);
    if (rewardNum) rewardNum->text = plat::text::General(amount * 0.01, 15) + "元";
    if (hbView) hbView->SetActive(true);
}

void LuckyTurntable::RewardEvent() {
    if (hbView) hbView->SetActive(false);
}

void LuckyTurntable::CloseAnimator() {
    SetHbTypes(0);
    // Withdraws the request, so a granted status that arrives after closing does not spin the
    // hidden wheel. The state and animator stay as they are, which lets a running spin go on at
    // the next showing.
    asked_ = false;
    gate.pending = false;
    if (auto* receiver = AndroidCallBack::Instance.Get(); receiver && receiver->modularType == kTurntableModule) {
        receiver->modularType = 0;
    }
    if (main) {
        // The callback runs when the closing animation is over, by which time the panel may be
        // gone; hence the handle instead of this.
        Tools::ClosePanelAnimator(*main, [handle = GetHandle<LuckyTurntable>()] {
            if (auto* self = handle.Get()) self->Back();
        });
    } else {
        Back();
    }
}

void LuckyTurntable::Back() { GetNode().SetActive(false); }

void LuckyTurntable::PlayAnimationOne() {
    if (light_Img) light_Img->sprite = light_ani1;
}

void LuckyTurntable::PlayerAnimationTwo() {
    if (light_Img) light_Img->sprite = light_ani2;
}

// isDown is read again before each wait, so the slower rhythm begins with the next change of
// picture. animator is tested once per pair of pictures, which is why Stop also ends the sequence
// itself.
tk::Sequence LuckyTurntable::Lights() {
    while (animator) {
        PlayAnimationOne();
        co_await tk::Wait(isDown ? kLightStepDown : kLightStep);
        PlayerAnimationTwo();
        co_await tk::Wait(isDown ? kLightStepDown : kLightStep);
    }
}

// A spin that stops before the time is up cancels this through down_.
tk::Sequence LuckyTurntable::DownAfter(float seconds) {
    co_await tk::Wait(seconds);
    isDown = true;
}

// --- template

tk::Node& BuildLuckyTurntable(tk::Node& parent) {
    const tk::Color titleColor = tk::Color::Rgb(255, 236, 170);
    const tk::Color titleOutline = tk::Color::Rgb(150, 30, 40);

    tk::Node& root = ui::Empty(parent, kObjectName, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    // Awake adds listeners to the buttons it finds set, so the fields below have to be filled
    // before it runs.
    auto& view = root.AddComponent<LuckyTurntable>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "main", "ui/panel", {0, 80}, {960, 1300});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    view.main = &body;
    ui::Image(body, "banner", "ui/banner", {0, 590}, {760, 190});
    ui::Outlined(ui::Label(body, "title", "幸运大转盘", {0, 600}, 76, titleColor, {620, 110}), titleOutline, 5).bold = true;

    // The rim with its lights, the wheel inside it, the pointer and the start button on top.
    view.light_Img = &ui::Image(body, "light_Img", view.noLight, {0, 40}, {860, 860});
    view.light_Img->raycastTarget = false;
    auto& wheel = ui::Image(body, "node", "prizes/wheel", {0, 40}, {740, 740});
    wheel.raycastTarget = false;
    view.node = &wheel.GetNode();
    ui::Image(body, "pointer", "prizes/pointer", {0, 420}, {110, 140}).raycastTarget = false;
    view.btnStart = &ui::Button(body, "btnStart", "prizes/start", {0, 40}, {230, 230});
    ui::Outlined(ui::Label(view.btnStart->GetNode(), "Text", "抽奖", {0, 6}, 56, tk::Color::White(), {200, 80}),
                 tk::Color::Rgb(160, 40, 20), 4)
        .bold = true;
    ui::Image(view.btnStart->GetNode(), "video", "icon/video", {0, -62}, {56, 56}).raycastTarget = false;

    // A first text only; ShowChanges replaces it when the panel is shown.
    view.changesNum = &ui::Outlined(ui::Label(body, "changesNum", "今日剩余10次", {0, -450}, 52, titleColor, {700, 80}),
                                    titleOutline, 4);
    ui::Label(body, "tips", "观看视频即可转动转盘，奖励以实际到账为准", {0, -530}, 34, tk::Color::Rgb(110, 60, 30),
              {860, 60});

    view.back = &ui::Button(body, "back", "ui/close", {430, 600}, {90, 90});

    // The small result view (display only).
    auto& hb = ui::Image(root, "hbView", "ui/panel", {0, 80}, {640, 560});
    hb.raycastTarget = true;
    view.hbView = &hb.GetNode();
    ui::Image(*view.hbView, "icon", "ui/redpacket", {0, 90}, {150, 190});
    view.rewardNum = &ui::Outlined(ui::Label(*view.hbView, "rewardNum", "", {0, -60}, 60, titleColor, {560, 90}),
                                   titleOutline, 4);
    view.lingqu_btn = &ui::Button(*view.hbView, "lingqu_btn", "ui/button_yellow", {0, -190}, {360, 120}, "领取", 50);
    // Hidden until GiveReward shows it; its button hides it again.
    view.hbView->SetActive(false);
    return root;
}

}  // namespace gp
