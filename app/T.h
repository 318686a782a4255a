// The global record of one game: settings, prop counters, level and score, the local
// balance, red-packet tiers and the flags through which panels coordinate.
//
// Every part of the game reads and writes it as `T.field`. It belongs to the current Game:
// a new Game resets it to the defaults below. Fields that persist are written back under
// their preference key by whoever changes them, at the moment of change; Load() restores
// them when the game view is entered.
#pragma once

#include <chrono>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace gp {

struct GlobalRecord {
    bool finishLevel = false;
    bool musicOn = true;
    bool soundsOn = true;
    bool shockOn = true;
    bool isSettingPanel = false;
    int changeColor = 2;
    int exchangeStar = 2;
    int deleteStar = 2;
    int zdstar = 2;
    int changeColorDJS = 600;
    int exchangeStarDJS = 600;
    int deleteStarDJS = 600;
    int zhadanStarDJS = 600;
    int score = 0;
    bool isStart = true;
    int scoreBasenum = 775;
    int socreP2 = 25;
    int socreP3 = 2;
    int starBlastInterval = 10;
    float rewardLimit1 = 66;
    float rewardLimit2 = 90;
    float rewardLimit3 = 95;
    float rewardLimit4 = 99.9f;
    float upper1 = 2, lower1 = 1;
    float upper2 = 0.1f, lower2 = 0.1f;
    float upper3 = 0.01f, lower3 = 0.01f;
    float upper4 = 0, lower4 = 0;
    float playerYuE = 0;
    bool isGiveHB = false;
    bool isLQDJPanel = false;
    bool isQPHB = false;
    int giveHB = 0;
    int startGuild = 0;
    int pfhbshow = 0;
    int weixinTXNum1 = 100;
    int weixinTXNum2 = 150;
    int weixinTXNum3 = 200;
    int weixinTXNum4 = 300;
    int giveStartHB = 66;
    int newplayerGuildNum = 0;
    bool isnowGuoGuan = false;
    int level = 0;
    int interstitial = 200;
    bool isDeleteCanvas = false;
    int maxlevel = 0;
    bool isDJSHB = false;
    int panelManger = -1;
    bool isOpenRedRainHB = false;
    bool isOpenOnlineHB = false;
    bool isOpenTargetHB = false;
    bool OpenRedRainPanel = false;
    int leijiQDHB = 0;
    int reportlevel = 1;
    int doubleviewType = 0;
    int givehbType = 0;

    // Restores the persisted fields from the preference store.
    void Load();
    // Starts the background music (looping, volume 0.3).
    void PlayMusic();
    // The click sound, when sounds are on.
    void ButtonSound();
    // Plays "Resources://Music/<name>" when sounds are on.
    void PlaySound(const std::string& name);
    // The span between two moments in whole seconds × 1000, as decimal text.
    static std::string GetSubSeconds(std::chrono::system_clock::time_point startTimer,
                                     std::chrono::system_clock::time_point endTimer);
    // Shows the claim-prop panel and grants one prop of kind `num`.
    void OpenLQDJPanel(int num);

    // Analytics funnel: each hands its texts to GameRoot's function of the same name, which
    // writes the analytics log; nothing reaches the host and no rule reads them.
    void ReportLevel(int level, const std::string& a, const std::string& b, const std::string& c);
    void Report(const std::string& event);
    void ReportUse(const std::string& item, const std::string& amount, const std::string& coin,
                   const std::string& level, const std::string& userlevel);
    void ReportBuy(const std::string& item, const std::string& amount, const std::string& coin,
                   const std::string& level, const std::string& userlevel);
    void ReportBonus(const std::string& source, const std::string& coin, const std::string& level,
                     const std::string& userlevel);
    void ReportXH(const std::string& str);
    void ReportXHShowGG();
    void ReportXHLevel();
    void SetPerActiveStage();
    void SetPerActiveAdView();
    void OnBackPressed();

    // Every field by its name, for the headless driver's `state`.
    nlohmann::json ToJson() const;
};

// The record of the current game (reset by each new Game).
inline GlobalRecord T;

// Stored booleans of the settings read "True"/"False".
inline const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace gp
