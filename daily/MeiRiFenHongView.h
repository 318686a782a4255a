// The daily dividend (object "MeiRiFenHongView"): while a run lasts, every second adds the
// tier's amount to the local balance T.playerYuE, which counts up on screen. A run lasts
// the tier's run length; after it the player may add a run by video, three times a day. A
// new server day (MirvoUtility::GetServerTime("Now")) resets the extensions and starts a
// run by itself; otherwise the seconds left under "ShengYuTime" resume.
//
// Timing: a run is a step sequence. Each second is paid at its start, in one write batch
// with the seconds left, so a kill never pays a second twice nor loses one; the label
// shows the seconds left once that second has passed (frames 60, 120, … at 60 fps). An
// extension that arrives while a run goes lengthens that run.
//
// The view is made on the game view's first frame by its entry "OpenMeiRiFenHongView", so
// the day check and the runs happen whether or not the player looks. Its root stays active
// (it owns the runs and receives the host's VideoCallback); opening and closing show and
// hide its body `main` and the dimmer behind it.
#pragma once

#include <string>

#include "app/Instance.h"
#include "bridge/ViewVideoGate.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"
#include "toolkit/Tween.h"

namespace gp {

inline constexpr plat::PrefKey<float> kShengYuTime{"ShengYuTime"};
inline constexpr plat::PrefKey<int> kOnClickTime{"OnClickTime"};

class MeiRiFenHongView : public tk::Component {
public:
    static inline InstanceOf<MeiRiFenHongView> Instance;

    // Tiers: amount per second and run length, by the balance.
    float step_0 = 0.003f, step_1 = 0.0008f, step_2 = 0;
    int addtime_0 = 300, addtime_1 = 300, addtime_2 = 300;
    float rewardLimit_0 = 66, rewardLimit_1 = 90, rewardLimit_2 = 99;
    int limittimes = 3;

    int onClickTime = 0;  // extensions used today
    // The 3-second guard (isthreeOk, times) and the "no ad" count (addnoAD).
    ViewVideoGate gate;

    tk::Button* onClickAd_Btn = nullptr;
    tk::Text* playerYuE_text = nullptr;
    tk::Text* shengyutime = nullptr;
    tk::Template ADTip2;
    tk::Node* timeBg = nullptr;
    tk::Node* fuHao = nullptr;
    tk::Node* onClickAd_img = nullptr;
    tk::Text* onclick_txt1 = nullptr;
    tk::Text* onclick_txt2 = nullptr;
    tk::Node* main = nullptr;    // the panel's body
    tk::Node* dimmer = nullptr;  // shown with it

    // 0, 1 or 2 by the balance.
    int Tier() const;
    float Step() const;
    int AddTime() const;
    int RemainingSeconds() const { return remaining_; }
    bool Running() const { return running_; }

    // The start red packet has just been taken: the first day's run begins now, not at the
    // next start of the game.
    void FirstComeMarked();
    void OnClickAddBtn();
    void VideoCallback(const std::string& status);
    void OpenView();
    void CloseView();
#ifndef NDEBUG
    // Developer shortcuts: add 10 or 1 yuan to the balance.
    void HouMenAddMoney10();
    void HouMenAddMoney1();
#endif

protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

private:
    tk::Sequence DayCheck();
    tk::Sequence Run();
    void StartRun();
    void EndOfRun();
    void ShowRemaining(int seconds);
    void ShowExhausted();
    void ShowYuE();
    void Grant();
    void AddMoney(float yuan);
    void StartTimeBg();
    void StopTimeBg();
    void StartFuHao();
    void StopFuHao();
    void SyncAnimations();

    int remaining_ = 0;
    bool running_ = false;
    bool started_ = false;
    bool dayChecked_ = false;
    tk::Vec3 fuHaoPos_{};
    bool timeBgWanted_ = false, fuHaoWanted_ = false;
    tk::Tween timeBgAnimation_, fuHaoAnimation_, yuEAnimation_;
};

tk::Node& BuildMeiRiFenHongView(tk::Node& parent);
void BuildMeiRiFenHongEntry(tk::Node& gameView);

}  // namespace gp
