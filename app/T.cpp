#include "app/T.h"

#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/GameRoot.h"
#include "platform/core/PrefStore.h"
#include "platform/core/SoundPlayer.h"

namespace gp {

namespace {
// Settings are stored as "True"/"False"; anything else reads as false.
bool ReadSetting(std::string_view key) {
    std::string text = Svc().prefs.GetText(key, "True");
    if (text != "True" && text != "False") spdlog::warn("setting {} holds '{}', read as off", key, text);
    return text == "True";
}
}  // namespace

void GlobalRecord::Load() {
    auto& prefs = Svc().prefs;
    deleteStar = prefs.GetInt("DeleteStar", deleteStar);
    exchangeStar = prefs.GetInt("ExchangeStar", exchangeStar);
    changeColor = prefs.GetInt("ChangeColor", changeColor);
    zdstar = prefs.GetInt("ZdStar", zdstar);
    playerYuE = prefs.GetFloat("playerYuE", playerYuE);
    giveHB = prefs.GetInt("GiveHB", 0);
    startGuild = prefs.GetInt("StartGuild", 0);
    newplayerGuildNum = prefs.GetInt("NewplayerGuildNum", 0);
    pfhbshow = prefs.GetInt("Pfhbshow", pfhbshow);
    maxlevel = prefs.GetInt("MaxLevel", 1);
    leijiQDHB = prefs.GetInt("LeiJiQDHB", leijiQDHB);
    reportlevel = prefs.GetInt("Reportlevel", reportlevel);
    musicOn = ReadSetting("musicOn");
    soundsOn = ReadSetting("soundsOn");
    shockOn = ReadSetting("shockOn");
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

void GlobalRecord::ReportLevel(int id, const std::string& status, const std::string& duration,
                               const std::string& userlevel) {
    if (auto* root = GameRoot::Instance.Get()) root->ReportLevel(std::to_string(id), status, duration, userlevel);
}

void GlobalRecord::Report(const std::string& event) {
    if (auto* root = GameRoot::Instance.Get()) root->Report(event);
}

nlohmann::json GlobalRecord::ToJson() const {
    nlohmann::json j;
#define GP_FIELD(name) j[#name] = name
    GP_FIELD(finishLevel); GP_FIELD(musicOn); GP_FIELD(soundsOn); GP_FIELD(shockOn); GP_FIELD(isSettingPanel);
    GP_FIELD(changeColor); GP_FIELD(exchangeStar); GP_FIELD(deleteStar); GP_FIELD(zdstar);
    GP_FIELD(changeColorDJS); GP_FIELD(exchangeStarDJS); GP_FIELD(deleteStarDJS); GP_FIELD(zhadanStarDJS);
    GP_FIELD(score); GP_FIELD(isStart); GP_FIELD(scoreBasenum); GP_FIELD(socreP2); GP_FIELD(socreP3);
    GP_FIELD(starBlastInterval); GP_FIELD(rewardLimit1); GP_FIELD(rewardLimit2); GP_FIELD(rewardLimit3);
    GP_FIELD(rewardLimit4); GP_FIELD(upper1); GP_FIELD(lower1); GP_FIELD(upper2); GP_FIELD(lower2);
    GP_FIELD(upper3); GP_FIELD(lower3); GP_FIELD(upper4); GP_FIELD(lower4); GP_FIELD(playerYuE);
    GP_FIELD(isGiveHB); GP_FIELD(isLQDJPanel); GP_FIELD(isQPHB); GP_FIELD(giveHB); GP_FIELD(startGuild);
    GP_FIELD(pfhbshow); GP_FIELD(weixinTXNum1); GP_FIELD(weixinTXNum2); GP_FIELD(weixinTXNum3);
    GP_FIELD(weixinTXNum4); GP_FIELD(giveStartHB); GP_FIELD(newplayerGuildNum); GP_FIELD(isnowGuoGuan);
    GP_FIELD(level); GP_FIELD(interstitial); GP_FIELD(isDeleteCanvas); GP_FIELD(maxlevel); GP_FIELD(isDJSHB);
    GP_FIELD(panelManger); GP_FIELD(isOpenRedRainHB); GP_FIELD(isOpenOnlineHB); GP_FIELD(isOpenTargetHB);
    GP_FIELD(OpenRedRainPanel); GP_FIELD(leijiQDHB); GP_FIELD(reportlevel); GP_FIELD(doubleviewType);
    GP_FIELD(givehbType);
#undef GP_FIELD
    return j;
}

}  // namespace gp
