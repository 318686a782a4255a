// The treasure chests (object "TreasureChestPanel"): the normal chest, five openings a day,
// each giving a random prop shown by the prop reward panel; the senior chest, opened by a
// rewarded video whose coins (the host's coin answer, routed here while modularType is 1)
// are shown split over six slots, followed by the six-card deal; the player's cash value as
// the host counts it; and the activity's countdown.
//
// Openings: "OpportunityCount" with the day of the month "NowDayIndex" (by the time service,
// the device clock when it fails), re-read each time the panel shows; another day refills
// them to 5. An opening's prop, the new count and the day are stored together, at once, so a
// kill neither loses the prop nor gives the opening back.
//
// The deal (ToBack): every 0.5 s the cards from `cardTurnIndex` on flip and the card at
// `cardTurnIndex` shows its value (coins if it was showing its back, a red-packet amount if
// its front); it ends when every card has been dealt. Display only: nothing here is paid.
//
// Made on first use by its entry (LoadPanel), then shown and hidden; `Instance`.
#pragma once

#include <string>
#include <vector>

#include "app/DayStamp.h"
#include "app/Instance.h"
#include "bridge/ViewVideoGate.h"
#include "platform/core/PrefStore.h"
#include "prizes/CardTurnOver.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

inline constexpr plat::PrefKey<int> kOpportunityCount{"OpportunityCount"};
inline constexpr DayStamp kNowDayIndex{"NowDayIndex", DayStamp::Form::Int};

class TreasureChestPanel : public tk::Component {
public:
    static inline InstanceOf<TreasureChestPanel> Instance;
    static constexpr int kDailyOpenings = 5;
    static constexpr float kDealStep = 0.5f;

    bool isTest = false;
    int activityDay = 10;
    int opportunityCount = kDailyOpenings;
    float WithdrawalValue = 20;
    tk::Button* closeBtn = nullptr;
    tk::Button* normalBtn = nullptr;
    tk::Button* seniorBtn = nullptr;
    tk::Button* seniorViewBtn = nullptr;
    tk::Text* coinsCount = nullptr;
    tk::Text* DJSTime = nullptr;
    tk::Text* moneyTxt = nullptr;
    tk::Text* tips = nullptr;
    tk::Text* opportunityTxt = nullptr;  // the openings label
    tk::Node* normalView = nullptr;      // the prop reward panel, made on the first opening
    tk::Node* seniorView = nullptr;
    std::vector<CardTurnOver*> seniorRewards;
    float money = 0;
    int allCoins = 0;
    float NormalgiveHBvalue = 0;
    std::vector<tk::Text*> allCoinTxt;
    int SeniorGiveCoinCount = 0;
    float SeniorGiveHBValue = 0;
    int cardTurnIndex = 0;

    void OpenNormalView();
    void ShowVideo();
    // The senior result for C coins: the split, then the deal.
    void OpenSeniorView(int coins);
    void GiveSeniorReward(int coins);
    // The coin answer of the senior chest's video.
    void OnSeniorCoins(int coins);
    void VideoCallback(const std::string& status);
    void ClosePanel();
    void CloseSeniorView();
    void ShowMoney();
    void ToBack();
    static int GetCoinCount();
    static float GetHBValue();
    bool DayRead() const { return dayRead_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    tk::Sequence ReadData();
    tk::Sequence ComputingTime();
    tk::Sequence Deal();
    void ShowOpportunity();

    bool dayRead_ = false;
    bool seniorAsked_ = false;
    // The "suss" of the video it asked for (the coin answer also opens the cards).
    ViewVideoGate gate;
    tk::SequenceId deal_ = 0;
};

tk::Node& BuildTreasureChestPanel(tk::Node& parent);

}  // namespace gp
