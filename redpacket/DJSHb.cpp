/*
 * Offers a limited number of plain red packets a day, with a countdown between them. Start
 * restores the claim count and the remaining time, or resets them when the stored day is another
 * one. A press fixes the drawn amount and what follows it, either another countdown or hiding for
 * the day, and only then opens the panel. The inherited sequence makes the button claimable again.
 */
#include "redpacket/DJSHb.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "app/EntryDock.h"
#include "app/Game.h"
#include "app/DayStamp.h"
#include "app/T.h"
#include "app/Toast.h"
#include "platform/core/Clock.h"
#include "redpacket/ClockRules.h"
#include "redpacket/RedPacketOpeners.h"

namespace gp {

void DJSHb::Awake() { Istance = GetHandle<DJSHb>(); }

void DJSHb::Start() {
    if (auto* button = GetNode().GetComponent<tk::Button>()) button->AddListener([this] { StartHbRainEvent(); });
    times.assign(clockrules::kTimedWaits.begin(), clockrules::kTimedWaits.end());
    auto& prefs = Svc().prefs;
    const int storedIndex = plat::Get(prefs, kDJSHbIndex, 0);
    // The upper bound is the number of waits, 5, not the last index: five claims made is a valid
    // count, and the next claim is the day's last.
    index = std::clamp(storedIndex, 0, static_cast<int>(times.size()));
    if (index != storedIndex) spdlog::warn("stored timed red-packet count {} is out of range; read as {}", storedIndex, index);

    const plat::LocalDateTime today = Svc().clock.Local();
    DayO = today.day;
    playerDayO = prefs.GetInt(kDJSHbDay.key, 0);
    switch (kDJSHbDay.Judge(prefs, today)) {
        case StoredDayIs::Never: {
            kDJSHbDay.Store(prefs, today);
            ShowClaimable();
            break;
        }
        case StoredDayIs::Today: {
            const int left = ReadRemaining();
            // StartTime raises its argument to at least 1, so a finished countdown passed to it
            // would run for another second.
            if (left < 1) {
                ShowClaimable();
            } else {
                StartTime(left);
            }
            isShow = plat::Get(prefs, kDJSHbIsShow, "true");
            // The last claim leaves the stored time at 0, so the button has just been made
            // claimable. Hiding it is what keeps a restart on the same day from offering a seventh
            // packet.
            if (isShow == "false") GetNode().SetActive(false);
            break;
        }
        case StoredDayIs::AnotherDay: {
            index = 0;
            isShow = "true";
            // The new day is stored together with the reset. Stored alone, it could leave
            // yesterday's count standing under today's date.
            plat::PrefBatch batch(prefs);
            plat::Set(prefs, kDJSHbIndex, 0);
            plat::Set(prefs, kDJSHbTime, 0);
            plat::Set(prefs, kDJSHbIsShow, "true");
            kDJSHbDay.Store(prefs, today);
            ShowClaimable();
            break;
        }
    }
}

void DJSHb::StartHbRainEvent() {
    if (!isStart) {
        ShowToast("倒计时未结束");
        return;
    }
    T.ButtonSound();
    auto& prefs = Svc().prefs;
    {
        // The claim is spent with its packet drawn and owed: a kill from here on neither
        // offers the claim twice nor loses the packet (shown again at the next start).
        plat::PrefBatch batch(prefs);
        OweGiveHB("7");
        // Takes the count before this claim: the first press passes 0 and waits 60 seconds, the
        // fifth passes 4 and waits 900, the sixth passes 5 and gets no wait.
        if (auto wait = clockrules::WaitAfterClaim(index)) {
            StartTime(*wait);
            ++index;
            plat::Set(prefs, kDJSHbIndex, index);
        } else {
            isStart = false;
            isShow = "false";
            plat::Set(prefs, kDJSHbIsShow, "false");
        }
    }
    OpenNextPanel();
    T.Report("redpack_rightnow_click");
    if (isShow == "false") GetNode().SetActive(false);
}

// The amount is already stored as owed by now, so GiveHBPanel::GiveHB loads it instead of drawing
// another.
void DJSHb::OpenNextPanel() {
    OpenGiveHBPanel(kTimedSource);
}

void BuildDJSHb(tk::Node& gameView) {
    tk::Button& button = AddEntry(gameView, kDJSHbSlot, "DJSHb", "ui/redpacket", CountdownButton::kClaimText);
    auto& timed = button.GetNode().AddComponent<DJSHb>();
    timed.GameCountTimeText = button.GetNode().Find("Text")->GetComponent<tk::Text>();
    // Two countdown labels side by side: small enough not to touch.
    timed.GameCountTimeText->fontSize = 22;
}

}  // namespace gp
