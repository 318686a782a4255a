// The prize panel (object "PrizePanel"): a ring of eight slots around the draw button. A draw
// picks a prize from one of five tables chosen by the two bars (prizes/PrizeRules.h), runs
// the highlight around the ring (3 fast laps, 3 slowing laps) and, when it rests, shows the
// gain on the cash bar or the phone bar.
//
// Ten draws per day of the month: 1 to 4 free, 5 to 10 after a video asked by object name
// through the view gate, granted only on the VideoCallback "suss" that answers that request,
// while no run plays and fewer than 10 draws were made. A draw's count, its day and the
// bar it fills are stored together when the draw is decided, before the run.
// Keys: "PrizePanel" + "Day", + "ClickCount", + "PrizeIsOne".
//
// Slot art: the run rests on the slot before `numbers[prize]`, so that slot shows the
// prize. Made on first use by its entry (LoadPanel), then shown and hidden; `Instance`.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/Instance.h"
#include "bridge/ViewVideoGate.h"
#include "platform/core/PrefStore.h"
#include "prizes/PrizeBars.h"
#include "prizes/PrizeRules.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

// The panel's stored state, under its object name + the suffix.
inline constexpr plat::NamedPrefKey<int> kPrizeDayKey{"Day"};
inline constexpr plat::NamedPrefKey<int> kPrizeClickCountKey{"ClickCount"};
inline constexpr plat::NamedPrefKey<std::string> kPrizeIsOneKey{"PrizeIsOne"};

class PrizePanel : public tk::Component {
public:
    static inline InstanceOf<PrizePanel> Instance;
    static constexpr int kDailyDraws = 10;
    static constexpr int kFreeDraws = 4;
    static constexpr int kRingSize = 8;

    std::array<std::string, 2> btnSprit{"prizes/slot", "prizes/slot_on"};
    tk::Template Tips2;
    std::vector<tk::Image*> rewardList;
    int targetIndex = 0;
    float startSpeed = 0.08f;
    prizes::RunTiming timing;
    tk::Text* titleText = nullptr;
    tk::Image* btn = nullptr;
    tk::Node* btnVideo = nullptr;  // the video mark on the draw button
    std::array<std::string, 2> btnSp{"prizes/draw", "prizes/draw_video"};
    Prize_HbProgress* prize_HbProgress = nullptr;
    Prize_PhoneProgress* prize_PhoneProgress = nullptr;
    std::vector<prizes::StepData> m_pieceList;
    float m_time = 0;
    bool m_isStart = false;
    int m_playIdx = 0;
    bool isClick = true;
    std::array<int, prizes::kPrizeCount> numbers = prizes::kNumbers;
    int clickCount = 0;
    int prize_Day = 0;
    int playerDay = 0;
    int random = 0;
    int index = 0;
    // The 3-second guard (isthreeOk, times) and the "no ad" count (addnoAD).
    ViewVideoGate gate;

    void StartPrizeClick();
    void Callback(const std::string& str);
    void VideoCallback(const std::string& status);
    void ShowGG();
    void TipOpen();
    void StartTurn();
    void setPostion(int slot);
    int getRightIndex(int idx) const;
    void TurnEndEvent();
    void SetActive(bool isOpen);
    // The prize the slot's art shows (the prize that rests there).
    static int PrizeShownAt(int slot);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    void ReadDay();
    void ShowTitle();
    void ShowButton();
    void Init();
    bool videoAsked_ = false;
};

tk::Node& BuildPrizePanel(tk::Node& parent);

}  // namespace gp
