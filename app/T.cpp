#include "app/T.h"

#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/AppKeys.h"
#include "app/Game.h"
#include "app/GameRoot.h"
#include "board/BoardKeys.h"
#include "board/StarGameMainView.h"
#include "daily/MeiRiQianDao.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Random.h"
#include "platform/core/SoundPlayer.h"
#include "props/LingQuDaoJuView.h"
#include "props/PropBar.h"
#include "props/PropKeys.h"
#include "props/PropKind.h"
#include "redpacket/RedPacketParts.h"

namespace gp {

namespace {
// Settings are stored as "True"/"False"; anything else reads as false.
bool ReadSetting(plat::PrefKey<std::string> key) {
    std::string text = plat::Get(Svc().prefs, key, "True");
    if (text != "True" && text != "False") spdlog::warn("setting {} holds '{}', read as off", key.name, text);
    return text == "True";
}
}  // namespace

void GlobalRecord::Load() {
    auto& prefs = Svc().prefs;
    deleteStar = plat::Get(prefs, Info(PropKind::Hammer).stockKey, deleteStar);
    exchangeStar = plat::Get(prefs, Info(PropKind::Reset).stockKey, exchangeStar);
    changeColor = plat::Get(prefs, Info(PropKind::ColorChange).stockKey, changeColor);
    zdstar = plat::Get(prefs, Info(PropKind::Bomb).stockKey, zdstar);
    playerYuE = plat::Get(prefs, kPlayerYuE, playerYuE);
    giveHB = plat::Get(prefs, kGiveHBKey, 0);
    startGuild = plat::Get(prefs, kStartGuideKey, 0);
    newplayerGuildNum = plat::Get(prefs, kNewPlayerGuideKey, 0);
    pfhbshow = plat::Get(prefs, kPfhbshowKey, pfhbshow);
    maxlevel = plat::Get(prefs, kMaxLevelKey, 1);
    leijiQDHB = plat::Get(prefs, kLeiJiQDHB, leijiQDHB);
    reportlevel = plat::Get(prefs, kReportLevelKey, reportlevel);
    musicOn = ReadSetting(kMusicOnKey);
    soundsOn = ReadSetting(kSoundsOnKey);
    shockOn = ReadSetting(kShockOnKey);
}

void GlobalRecord::PlayMusic() {
    auto& sound = Svc().sound;
    sound.PlayMusic("Resources://Music/bg");
    sound.SetMusicVolume(0.3f);
}

void GlobalRecord::ButtonSound() { PlaySound("button"); }

void GlobalRecord::PlaySound(const std::string& name) {
    if (soundsOn) Svc().sound.PlayEffect("Resources://Music/" + name);
}

std::string GlobalRecord::GetSubSeconds(std::chrono::system_clock::time_point startTimer,
                                        std::chrono::system_clock::time_point endTimer) {
    auto span = endTimer > startTimer ? endTimer - startTimer : startTimer - endTimer;
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    return std::to_string(seconds * 1000);
}

void GlobalRecord::OpenLQDJPanel(int num) {
    auto* view = StarGameMainView::Instance.Get();
    LingQuDaoJuView* panel = nullptr;
    if (isLQDJPanel) {
        panel = LingQuDaoJuView::Instance.Get();
        if (panel) panel->OpenPanel();
    } else if (view) {
        if (tk::Node* made = view->LoadGameView(PanelId::LingQuDaoJuView)) {
            isLQDJPanel = true;
            panel = made->GetComponent<LingQuDaoJuView>();
        }
    }
    auto* bar = PropBar::Instance.Get();
    if (!view || !bar) return;
    if (num == 0) {
        if (panel) {
            panel->LoadDJ();
        } else {
            bar->GrantProp(Svc().random.Range(0, 4));
        }
        return;
    }
    // 1 colour change, 2 reset, 3 hammer, 4 bomb: the picture, and the prop even when the
    // panel could not be shown.
    switch (num) {
        case 1: if (panel) panel->LQP1(); bar->AddChangeColorNum(); break;
        case 2: if (panel) panel->LQP2(); bar->AddExchangeStarNum(); break;
        case 3: if (panel) panel->LQP3(); bar->AddDeleteStarNum(); break;
        case 4: if (panel) panel->LQP4(); bar->AddZDStarNum(); break;
        default: spdlog::warn("claim-prop panel: no prop of kind {}", num); break;
    }
}

nlohmann::json GlobalRecord::ToJson() const {
    nlohmann::json j;
#define GP_T_JSON(type, name, value) j[#name] = name;
    GP_T_FIELDS(GP_T_JSON)
#undef GP_T_JSON
    return j;
}

}  // namespace gp
