/*
 * Restores the current game's record from the preferences, plays its sounds and turns it into
 * JSON. Effects go through PlaySound, which checks soundsOn; PlayMusic does not look at musicOn,
 * so its caller decides.
 */
#include "app/T.h"

#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/AppKeys.h"
#include "app/Feature.h"
#include "app/Game.h"
#include "app/GameRoot.h"
#include "platform/core/PrefStore.h"
#include "platform/core/SoundPlayer.h"

namespace gp {

namespace {
// Settings are stored as "True"/"False"; anything else reads as false.
bool ReadSetting(plat::PrefKey<std::string> key) {
    // A setting that was never stored reads "True", so a fresh install starts with it on.
    std::string text = plat::Get(Svc().prefs, key, "True");
    if (text != "True" && text != "False") spdlog::warn("setting {} holds '{}', read as off", key.name, text);
    return text == "True";
}
}  // namespace

void GlobalRecord::Load() {
    auto& prefs = Svc().prefs;
    playerYuE = plat::Get(prefs, kPlayerYuE, playerYuE);
    // The other numbers fall back on their present value, but maxlevel on 1, as its default in the
    // field list is 0.
    maxlevel = plat::Get(prefs, kMaxLevelKey, 1);
    reportlevel = plat::Get(prefs, kReportLevelKey, reportlevel);
    musicOn = ReadSetting(kMusicOnKey);
    soundsOn = ReadSetting(kSoundsOnKey);
    shockOn = ReadSetting(kShockOnKey);
    // The fields the features own, from their keys.
    LoadFeatureRecords();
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
    // The moments may come in either order. Parts of a second are cut off: 2.9 s gives 2, and so
    // the text "2000".
    auto span = endTimer > startTimer ? endTimer - startTimer : startTimer - endTimer;
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    return std::to_string(seconds * 1000);
}

void GlobalRecord::OpenLQDJPanel(int num) { RunOpener("LingQuDaoJuView", num); }

nlohmann::json GlobalRecord::ToJson() const {
    nlohmann::json j;
// Expands to one assignment per field of the list, so a new field appears in the JSON by itself.
#define GP_T_JSON(type, name, value) j[#name] = name;
    GP_T_FIELDS(GP_T_JSON)
#undef GP_T_JSON
    return j;
}

}  // namespace gp
