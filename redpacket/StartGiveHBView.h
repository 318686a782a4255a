// The start red packet (object "StartGiveHBView", loader panel 11): a one-time gift of the
// configured amount (redpacket/RedPacketRecord.h), shown on the first entry into the game
// view until it is taken. Its button pays the gift and marks it taken ("GiveHB" = 1,
// "FirstcomeFenHong" = "1") in one stored step, then the view goes.
#pragma once

#include "app/Instance.h"
#include "toolkit/Components.h"

namespace gp {

class StartGiveHBView : public tk::Component {
public:
    static inline InstanceOf<StartGiveHBView> Instance;

    tk::Text* txt = nullptr;
    tk::Text* YuE = nullptr;
    tk::Button* Btn = nullptr;
    tk::Image* imgGuang = nullptr;
    tk::Vec3 vec3{0, 0, -360};

    void OnBtn();

protected:
    void Awake() override;
};

tk::Node& BuildStartGiveHBView(tk::Node& parent);

// Shows the start red packet when it is still due; the game view calls it when entered.
void OpenStartGiveHBIfDue();

}  // namespace gp
