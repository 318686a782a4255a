// The super red packet's panel (object "SuperHBPanel"): the current task of the chain with
// its progress, the claim button (SuperHB.TaskBack), a close control and a list of winners
// ("UserItem0" … "UserItem4", rows of the winner marquee) that is drawn anew on another day
// and every 30 minutes ("UserTime", "UserDay" + "UserDayFull"). Made on first use beside
// the game view, then shown and hidden.
#pragma once

#include <string>
#include <vector>

#include "app/DayStamp.h"
#include "app/Instance.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Components.h"

namespace gp {

class UserItem;

inline constexpr plat::PrefKey<int> kUserTime{"UserTime"};
inline constexpr DayStamp kUserDay{"UserDay", DayStamp::Form::Int};
inline constexpr int kWinnerRows = 5;

class SuperHBPanel : public tk::Component {
public:
    static inline InstanceOf<SuperHBPanel> instance;

    tk::Text* taskTxt = nullptr;
    tk::Image* progress = nullptr;
    tk::Text* progressTxt = nullptr;
    tk::Button* tXBtn = nullptr;
    tk::Button* closeBtn = nullptr;
    std::vector<UserItem*> userItems;

    void SendTask(const std::string& taskcontent, int progressNum, int endpro);
    void UserControl();
    void ClosePanel();

protected:
    void Awake() override;
    void OnEnable() override;
};

tk::Node& BuildSuperHBPanel(tk::Node& parent);

}  // namespace gp
