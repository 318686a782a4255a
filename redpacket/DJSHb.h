// The timed ("online") red packet on the game screen (object "DJSHb"): six plain red packets
// a day, one at once and then after waits of 60, 300, 600, 600 and 900 seconds of play.
// After the sixth it hides for the rest of the day; the next day it is back, claimable.
//
// Stored: "DayO" (+ "DayOFull"), "Index" (claims made today, 0..5), "OnlineHBDJSTime" (whole
// seconds left), "IsShow" ("true"/"false"). A claim stores the next countdown, the claim
// count and the drawn packet owed (OweGiveHB) together, before the plain panel opens.
#pragma once

#include <string>
#include <vector>

#include "app/DayStamp.h"
#include "app/Instance.h"
#include "redpacket/CountdownButton.h"

namespace gp {

inline constexpr DayStamp kDJSHbDay{"DayO", DayStamp::Form::Int};
inline constexpr plat::PrefKey<int> kDJSHbIndex{"Index"};
inline constexpr plat::PrefKey<int> kDJSHbTime{"OnlineHBDJSTime"};
inline constexpr plat::PrefKey<std::string> kDJSHbIsShow{"IsShow"};

class DJSHb : public CountdownButton {
public:
    static inline InstanceOf<DJSHb> Istance;

    int DayO = 0;
    int playerDayO = 0;
    int index = 0;
    std::vector<int> times;
    std::string isShow = "true";

    // The button's press.
    void StartHbRainEvent();
    // The plain red-packet panel, as the timed red packet's payment.
    void OpenNextPanel();

protected:
    void Awake() override;
    void Start() override;
    plat::PrefKey<int> RemainingKey() const override { return kDJSHbTime; }
};

// The entry at its place on the game screen.
void BuildDJSHb(tk::Node& gameView);

}  // namespace gp
