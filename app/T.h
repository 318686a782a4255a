// The global record of one game: settings, level and score, the local balance, red-packet
// tiers, and the flags a few red-packet panels still coordinate through (whether the
// settings, claim-prop or withdrawal panel is open, each panel answers itself). What only
// one feature uses it keeps itself (the board: board/BoardRecord.h and its play state in
// app/GameBoard.h; the props: their stocks in props/PropKind.h), shown in the driver's
// record beside these fields (Feature::addRecordJson).
//
// Every part of the game reads and writes it as `T.field`. It belongs to the current Game:
// a new Game resets it to the defaults below. Fields that persist are written back under
// their preference key by whoever changes them, at the moment of change; Load() restores
// them when the game view is entered.
#pragma once

#include <chrono>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/Analytics.h"

namespace gp {

// Every field: type, name, default. The fields, their defaults and the `state` JSON of the
// headless driver come from this one list.
#define GP_T_FIELDS(X) \
    X(bool, musicOn, true)           \
    X(bool, soundsOn, true)          \
    X(bool, shockOn, true)           \
    X(int, score, 0)                 \
    X(float, rewardLimit1, 66)       \
    X(float, rewardLimit2, 90)       \
    X(float, rewardLimit3, 95)       \
    X(float, rewardLimit4, 99.9f)    \
    X(float, upper1, 2)              \
    X(float, lower1, 1)              \
    X(float, upper2, 0.1f)           \
    X(float, lower2, 0.1f)           \
    X(float, upper3, 0.01f)          \
    X(float, lower3, 0.01f)          \
    X(float, upper4, 0)              \
    X(float, lower4, 0)              \
    X(float, playerYuE, 0)           \
    X(bool, isGiveHB, false)         \
    X(bool, isQPHB, false)           \
    X(int, giveHB, 0)                \
    X(int, startGuild, 0)            \
    X(int, pfhbshow, 0)              \
    X(int, weixinTXNum1, 100)        \
    X(int, weixinTXNum2, 150)        \
    X(int, weixinTXNum3, 200)        \
    X(int, weixinTXNum4, 300)        \
    X(int, giveStartHB, 66)          \
    X(int, level, 0)                 \
    X(int, interstitial, 200)        \
    X(int, maxlevel, 0)              \
    X(bool, isDJSHB, false)          \
    X(bool, isOpenRedRainHB, false)  \
    X(bool, isOpenOnlineHB, false)   \
    X(bool, isOpenTargetHB, false)   \
    X(bool, OpenRedRainPanel, false) \
    X(int, reportlevel, 1)           \
    X(int, doubleviewType, 0)        \
    X(int, givehbType, 0)            \
    /* daily withdrawal tasks: the task whose claim video was asked for */ \
    X(int, hbType, 0)                \
    /* end of the list */

// The analytics functions (T.Report, T.ReportLevel, …) come from the funnel (app/Analytics.h).
struct GlobalRecord : AnalyticsFunnel {
#define GP_T_DECLARE(type, name, value) type name = value;
    GP_T_FIELDS(GP_T_DECLARE)
#undef GP_T_DECLARE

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

    // Every field by its name, for the headless driver's `state`.
    nlohmann::json ToJson() const;
};

// The record of the current game. The one per-game value still held process-wide, as it is
// read as `T.field` at several hundred places: each new Game starts it at the defaults.
inline GlobalRecord T;

// Stored booleans of the settings read "True"/"False".
inline const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace gp
