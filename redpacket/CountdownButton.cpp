/*
 * Counts a button down one second at a time, saving the remaining time and redrawing the label at
 * each step. StartTime replaces any running countdown, and Count finishes by making the button
 * claimable and then calling the subclass hook. The subclass supplies the storage key and can
 * resume from what ReadRemaining returns.
 */
#include "redpacket/CountdownButton.h"

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "redpacket/ClockRules.h"

namespace gp {

void CountdownButton::StartTime(int seconds) {
    // Without this stop two sequences would both take seconds off GameTime.
    StopSequence(count_);
    GameTime = static_cast<float>(std::max(1, seconds));
    timer = 0;
    isStartTime = true;
    isStart = false;
    plat::Set(Svc().prefs, RemainingKey(), static_cast<int>(GameTime));
    if (GameCountTimeText) GameCountTimeText->text = clockrules::CountdownText(static_cast<int>(GameTime));
    count_ = StartSequence(Count());
}

tk::Sequence CountdownButton::Count() {
    while (GameTime > 0) {
        co_await tk::Wait(1);
        GameTime -= 1;
        plat::Set(Svc().prefs, RemainingKey(), static_cast<int>(GameTime));
        if (GameCountTimeText) GameCountTimeText->text = clockrules::CountdownText(static_cast<int>(GameTime));
    }
    // Comes before the hook, so OnCountdownEnd already sees isStart true and GameTime 0.
    ShowClaimable();
    OnCountdownEnd();
}

void CountdownButton::ShowClaimable() {
    isStartTime = false;
    isStart = true;
    GameTime = 0;
    if (GameCountTimeText) GameCountTimeText->text = kClaimText;
}

int CountdownButton::ReadRemaining() const {
    const auto& prefs = Svc().prefs;
    const plat::PrefKey<int> key = RemainingKey();
    if (!prefs.Has(key.name)) return 0;
    // The type is checked before the typed read, so a value of another type is logged and counts
    // as 0.
    if (prefs.TypeOf(key.name) != plat::PrefType::Int) {
        spdlog::warn("stored remaining time {} is not a number; read as 0", key.name);
        return 0;
    }
    const int stored = plat::Get(prefs, key, 0);
    if (auto checked = clockrules::CheckedRemaining(stored)) return *checked;
    spdlog::warn("stored remaining time {} = {} is out of range; read as 0", key.name, stored);
    return 0;
}

}  // namespace gp
