// The global record of one game: settings, level and score and the local balance: what
// several parts of the game show or use. What one feature keeps is the feature's own, beside
// its keys (the board: board/BoardRecord.h and its play state in app/GameBoard.h; the props:
// their stocks in props/PropKind.h; the red-packet tiers and marks, the withdrawal tiers,
// which flow opened a panel: e.g. redpacket/RedPacketRecord.h); no panel flag lives here,
// the panels answer for themselves.
//
// Every part of the game reads and writes it as `T.field`. It belongs to the current Game:
// a new Game resets it to the defaults below. Fields that persist are written back under
// their preference key by whoever changes them, at the moment of change; Load() restores
// them when the game view is entered, and the features' own figures with them.
#pragma once

#include <chrono>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/Analytics.h"

namespace gp {

// Every field: type, name, default. The fields, their defaults and the `state` JSON of the
// headless driver come from this one list (the features add their own figures to that JSON,
// app/Feature.h addRecordJson).
#define GP_T_FIELDS(X) \
    X(bool, musicOn, true)           \
    X(bool, soundsOn, true)          \
    X(bool, shockOn, true)           \
    X(int, score, 0)                 \
    X(float, playerYuE, 0)           \
    X(int, startGuild, 0)            \
    X(int, level, 0)                 \
    X(int, interstitial, 200)        \
    X(int, maxlevel, 0)              \
    X(int, reportlevel, 1)           \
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
