// The tap red packet on the game screen (object "LianDianHB"): every eighth tap completes a
// cycle that pays 0.0015 yuan, and once a cycle, on a tap from the second to the seventh, a
// second red packet (`LianDianRewardView`) offers 0.003 yuan. At most 10 cycles a server
// day ("RewardHbCounts", reset when the time service reports a new day for
// "NowLianDianHB"); nothing is paid and no second red packet shows at a balance of 99 yuan.
//
// A payment is stored the moment it is decided, with the cycle count that says it was
// paid; five red-packet icons then fly to the balance, which shows the new amount when they
// arrive. The four amounts come from the configuration document's "clickredpack" when a
// document was loaded (members present and in range only).
#pragma once

#include <string>

#include "app/Instance.h"
#include "platform/core/PrefStore.h"
#include "redpacket/ClockRules.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

inline constexpr plat::PrefKey<int> kRewardHbCounts{"RewardHbCounts"};
inline constexpr const char* kLianDianServerName = "NowLianDianHB";

class LianDianRewardView : public tk::Component {
public:
    tk::Text* txt = nullptr;
    tk::Button* btn = nullptr;
    tk::Button* closeBtn = nullptr;
    float reward = 0;

    void OnclickVoid();
    void Show(float amount);
    void Hide();

protected:
    void Awake() override;
};

class LianDianHB : public tk::Component {
public:
    static inline InstanceOf<LianDianHB> Instance;
    static constexpr int kIconsPerFlight = 5;
    static constexpr float kIconEvery = 0.1f;
    static constexpr float kIconFlight = 0.5f;

    tk::Image* liandianHB_Img = nullptr;
    tk::Image* JinDu_Img = nullptr;
    tk::Button* onclik_btn = nullptr;
    LianDianRewardView* rewardView = nullptr;
    tk::Template hbIcon;    // the flying red-packet icon
    tk::Template coinBurst;
    tk::Node* liziOrigin = nullptr;
    tk::Node* targetPos = nullptr;
    tk::Text* text = nullptr;
    float reward_1 = clockrules::TapConfig{}.reward_1;
    float reward_2 = clockrules::TapConfig{}.reward_2;
    int limittimes = clockrules::TapConfig{}.limittimes;
    float chance = clockrules::TapConfig{}.chance;
    int onclickNum = 0;
    int rewardHbCounts = 0;
    bool isRewardViewShow = false;
    // The document the four amounts were taken from; empty when none was loaded.
    std::string roots;

    void OnClickBtn();
    // Pays `value` (within the cap) and flies five icons from `pos` to the balance.
    void HBFlay(float value, tk::Vec3 pos);
    void UseCoinFlay(float value, tk::Vec3 pos);
    // Pays `value` within the cap, stores it and shows the balance.
    void AddYuE(float value);
    // Takes the four amounts from the main menu's last loaded document.
    void LoadJson();

protected:
    void Awake() override;
    void Start() override;

private:
    tk::Sequence JudgeNowDay();
    tk::Sequence Flight(tk::Vec3 pos);
    void Burst();
    clockrules::TapConfig Config() const;
};

// The entry, its progress, the second red packet and the balance target on the game screen.
void BuildLianDianHB(tk::Node& gameView);

}  // namespace gp
