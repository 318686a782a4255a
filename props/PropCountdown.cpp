#include "props/PropCountdown.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "platform/core/Format.h"
#include "platform/core/PrefStore.h"
#include "props/PropBar.h"
#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
// A second is reached when the gathered frame time is this close to it: sixty frames of
// 1/60 s must make one second whatever the float rounding.
constexpr float kSecondSlack = 1e-4f;
}  // namespace

std::string PropCountdown::Format(float seconds) {
    int whole = static_cast<int>(seconds);
    return std::to_string(whole / 60) + ":" + plat::text::TwoDigits(whole % 60);
}

int PropCountdown::ElapsedSinceStart(TimeType type) const {
    return ToWholeUnits(SecondsSince(Info(kind_).lastTimeKey), type);
}

void PropCountdown::Show(float seconds) {
    if (GameCountTimeText) GameCountTimeText->text = Format(seconds);
    GetScene().MarkDirty();
}

void PropCountdown::Start() {
    // Already counting (resumed at the game's start): the count stands.
    if (isStartTime) return;
    const PropInfo& info = Info(kind_);
    GameTime = static_cast<float>(plat::Get(Svc().prefs, info.remainingKey, DefaultLength()) -
                                  ElapsedSinceStart(TimeType::Second));
    Show(GameTime);
}

void PropCountdown::StartTime(int time) {
    if (timeBG) timeBG->SetActive(true);
    GameTime = static_cast<float>(time - ElapsedSinceStart(TimeType::Second));
    isStartTime = true;
}

void PropCountdown::NowTime(int time) {
    if (timeBG) timeBG->SetActive(true);
    GameTime = static_cast<float>(time);
    isStartTime = true;
}

void PropCountdown::Judge() {
    GameTime = static_cast<float>(DefaultLength());
    Show(GameTime);
}

void PropCountdown::CloseDJS() {
    plat::Set(Svc().prefs, Info(kind_).remainingKey, DefaultLength());
    if (timeBG) timeBG->SetActive(false);
    GameTime = static_cast<float>(DefaultLength());
    Show(GameTime);
    isStartTime = false;
    timer = 0;
}

void PropCountdown::Begin() {
    StoreMoment(Info(kind_).lastTimeKey);
    timer = 0;
    NowTime(DefaultLength());
    Show(GameTime);
}

void PropCountdown::Resume() {
    std::optional<double> away = TrySecondsSince(Info(kind_).lastTimeKey);
    // No start to count from, or one ahead of the clock (set back since): no time away, and
    // this moment becomes the start.
    if (!away || *away < 0) {
        Begin();
        return;
    }
    timer = 0;
    NowTime(std::max(0, DefaultLength() - static_cast<int>(std::trunc(*away))));
    Show(GameTime);
}

void PropCountdown::Update(float dt) {
    if (!isStartTime) return;
    timer += dt;
    // The shown text changes when the next whole second is reached; nothing before that.
    if (timer + kSecondSlack < 1) {
        WakeIn(1 - timer);
        return;
    }
    WakeIn(1);
    timer = 0;
    float before = GameTime;
    GameTime -= 1;
    plat::Set(Svc().prefs, Info(kind_).remainingKey, static_cast<int>(GameTime));
    Show(before);
    if (GameTime >= 0) return;
    isStartTime = false;
    if (timeBG) timeBG->SetActive(false);
    if (auto* bar = PropBar::Instance.Get()) bar->GrantProp(TypeOf(kind_));
}

}  // namespace gp
