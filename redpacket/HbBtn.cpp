#include "redpacket/HbBtn.h"

#include <spdlog/spdlog.h>

#include "app/EntryDock.h"
#include "app/Game.h"
#include "app/DayStamp.h"
#include "app/T.h"
#include "app/Toast.h"
#include "app/UiBuild.h"
#include "platform/core/Clock.h"
#include "redpacket/ClockRules.h"
#include "redpacket/RedRainPanel.h"

namespace gp {

void HbBtn::Awake() {
    instance = GetHandle<HbBtn>();
    RegisterMessage("VideoCallback", [this](const std::string& status) { VideoCallback(status); });
}

void HbBtn::Start() {
    if (auto* button = GetNode().GetComponent<tk::Button>()) button->AddListener([this] { StartHbRainEvent(); });
    auto& prefs = Svc().prefs;
    const plat::LocalDateTime today = Svc().clock.Local();
    day = today.day;
    playerDay = prefs.GetInt(kHbBtnDay.key, 0);
    switch (kHbBtnDay.Judge(prefs, today)) {
        case StoredDayIs::Never:
            kHbBtnDay.Store(prefs, today);
            ShowArmed();
            break;
        case StoredDayIs::Today: {
            clickCount = std::max(0, plat::Get(prefs, kHbBtnClickCount, 0));
            const int left = ReadRemaining();
            if (plat::Get(prefs, kHbBtnRainOwed, 0) == 1) {
                // The last run ended during a rain it had counted: that rain is offered again.
                spdlog::info("rain button: a counted rain was not finished; offered again");
                ShowArmed();
            } else if (left >= 1) {
                StartTime(left);
            } else if (clickCount > 0) {
                // A rain was started and the game stopped before it re-armed the button:
                // re-arm it now, or it would stay dead for the rest of the day.
                spdlog::info("rain button: a rain ended unseen; re-armed for {} s", clockrules::kRainRearmSeconds);
                StartTime(clockrules::kRainRearmSeconds);
            } else {
                ShowArmed();
            }
            break;
        }
        case StoredDayIs::AnotherDay: {
            clickCount = 0;
            plat::PrefBatch batch(prefs);
            plat::Set(prefs, kHbBtnRain, 0);
            plat::Set(prefs, kHbBtnTime, 0);
            plat::Set(prefs, kHbBtnClickCount, 0);
            kHbBtnDay.Store(prefs, today);
            ShowArmed();
            break;
        }
    }
}

void HbBtn::ShowArmed() {
    ShowClaimable();
    if (tip) tip->SetActive(true);
    if (mask) mask->SetActive(false);
    isNoAD = true;
}

void HbBtn::StartTime(int seconds) {
    CountdownButton::StartTime(seconds);
    if (tip) tip->SetActive(false);
    if (mask) mask->SetActive(true);
}

void HbBtn::OnCountdownEnd() {
    clickCount = 0;
    plat::Set(Svc().prefs, kHbBtnClickCount, 0);
    if (tip) tip->SetActive(true);
    if (mask) mask->SetActive(false);
}

void HbBtn::StartHbRainEvent() {
    if (!isStart) {
        ShowToast("倒计时未结束");
        return;
    }
    T.ButtonSound();
    StartRain();
}

void HbBtn::StartRain() {
    auto& prefs = Svc().prefs;
    if (plat::Get(prefs, kHbBtnRainOwed, 0) == 1) {
        // The rain counted by the last run, never finished: shown again, not counted again.
        OpenRedRain();
    } else if (clickCount <= 0) {
        // Counted before the rain shows, with the mark that it is owed until it closes: a
        // kill during the rain neither starts a second one nor loses this one.
        ++clickCount;
        plat::PrefBatch batch(prefs);
        plat::Set(prefs, kHbBtnClickCount, clickCount);
        plat::Set(prefs, kHbBtnRainOwed, 1);
        OpenRedRain();
    } else {
        plat::Set(Svc().prefs, kHbBtnClickCount, clickCount);
    }
}

void HbBtn::VideoCallback(const std::string& str) {
    if (gate_.OnStatus(str, false) != ViewVideoGate::Outcome::Granted) {
        spdlog::info("rain button: a video answer '{}' it did not ask for; ignored", str);
        return;
    }
    if (!isStart || clickCount > 0) {
        spdlog::info("rain button: a video answer while no rain is due; ignored");
        return;
    }
    StartRain();
}

void BuildHbBtn(tk::Node& gameView) {
    tk::Button& button = AddEntry(gameView, kHbBtnSlot, "HbBtn", "ui/redpacket_rain", CountdownButton::kClaimText);
    tk::Node& node = button.GetNode();
    auto& rain = node.AddComponent<HbBtn>();
    rain.GameCountTimeText = node.Find("Text")->GetComponent<tk::Text>();
    // Two countdown labels side by side: small enough not to touch.
    rain.GameCountTimeText->fontSize = 22;
    const tk::Vec2 size = EntryIconSize(kHbBtnSlot);
    auto& shade = ui::Image(node, "mask", "", {0, 0}, size, tk::Color::Rgb(20, 10, 40, 110));
    shade.raycastTarget = false;
    shade.cornerRadius = 18;
    rain.mask = &shade.GetNode();
    rain.mask->SetActive(false);
    auto& dot = ui::Image(node, "tip", "ui/badge", {size.x / 2 - 8, size.y / 2 - 8}, {34, 34});
    dot.raycastTarget = false;
    ui::Label(dot.GetNode(), "mark", "!", {0, 2}, 26, tk::Color::White(), {34, 34}).bold = true;
    rain.tip = &dot.GetNode();
    rain.tip->SetActive(false);
    // The label draws above the shade.
    node.Find("Text")->SetAsLastSibling();
}

}  // namespace gp
