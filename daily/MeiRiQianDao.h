// The seven-day sign-in: the entry "FiveDayQianDao" with its red dot, and the panel
// "MeiRiQianDao" with seven day marks ("DayItem0" … "DayItem6", each with its `finishImg`).
//
// Once per calendar day the claim button asks for the panel's video (3-second guard, tip
// "广告没有准备好，请稍后再试"); the host's "suss" for that request records the sign-in and
// pays a red packet through the doubling view (OpenGiveHBDoubleView(3)), in one write batch.
// A "suss" records only while today is not signed and fewer than seven days are counted.
// The day after the seventh sign-in, opening the panel starts the count again.
//
// Day stamps ("DayTime", "SaveQianDaoDate", "SenvenDayQianDaoFinish") keep their day of the
// month and decide by their whole-date companions (app/DayStamp.h).
//
// On the game view's first frame the entry shows its red dot (OpenRedPoint), then FastTan,
// then JudgeTanView unless FastTan has opened the panel.
#pragma once

#include <array>
#include <string>

#include "app/Instance.h"
#include "bridge/ViewVideoGate.h"
#include "app/DayStamp.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"
#include "toolkit/Tween.h"

namespace gp {

inline constexpr DayStamp kQianDaoDayTime{"DayTime"};
inline constexpr DayStamp kSaveQianDaoDate{"SaveQianDaoDate"};
inline constexpr DayStamp kSenvenDayQianDaoFinish{"SenvenDayQianDaoFinish"};
inline constexpr plat::PrefKey<std::string> kFirstcome{"Firstcome"};
inline constexpr plat::PrefKey<int> kLeiJiQDHB{"LeiJiQDHB"};
inline constexpr int kQianDaoDays = 7;

// The sign-in count, from its one keeper "LeiJiQDHB"; a value outside 0..7 reads as 0 with a
// log line (and stays stored until the next sign-in writes over it).
int QianDaoCount();

// A day of the panel's layout; no behaviour.
class DayItem : public tk::Component {
public:
    tk::Node* finishImg = nullptr;
    tk::Node* hbBtn = nullptr;
};

class MeiRiQianDao : public tk::Component {
public:
    static inline InstanceOf<MeiRiQianDao> Instance;

    std::array<tk::Node*, kQianDaoDays> finishList{};
    tk::Button* LingQuBtn = nullptr;
    tk::Button* Close = nullptr;
    tk::Text* txt = nullptr;
    tk::Node* btnMask = nullptr;
    tk::Node* main = nullptr;  // the body that opens and closes with the animation
    std::string DayTime = "0";
    std::string FishishDayTime = "0";
    // The 3-second guard (isthreeOk, times) and the "no ad" count (addnoAD).
    ViewVideoGate gate;

    // True when today is not yet signed.
    bool JudgeToday();
    void Claim();
    void VideoCallback(const std::string& status);
    void OnclickQianDao();
    void OpenNextPanel();
    // Hides the panel (the close button).
    void OpenPanel();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    void ShowCount();
    void StartButtonAnimation();
    void StopButtonAnimation();
    void Grant();
    tk::Tween buttonAnimation_;
};

class FiveDayQianDao : public tk::Component {
public:
    static inline InstanceOf<FiveDayQianDao> Instance;

    tk::Node* view = nullptr;  // the panel, once made
    tk::Node* redPoint = nullptr;
    std::string firstcome = "true";
    std::string saveQianDaoDate;
    std::string nowDay;
    std::string DayTime;
    std::string FishishDayTime;

    void OpenRedPoint();
    void CloseRedPoint();
    void OpenView();
    void JudgeTanView();
    // True when it opened the panel.
    bool FastTan();

protected:
    void Awake() override;
    void Start() override;
};

tk::Node& BuildMeiRiQianDao(tk::Node& parent);
void BuildFiveDayQianDao(tk::Node& gameView);

}  // namespace gp
