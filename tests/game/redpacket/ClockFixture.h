// A game for the red packets on the clock: a manual clock, restarts on the same services,
// and short reads of the entries.
#pragma once

#include <string>

#include "game/PropsFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "redpacket/DJSHb.h"
#include "redpacket/HbBtn.h"

namespace gp::testing {

struct ClockFixture : PropsFixture {
    ClockFixture() {
        Clock().Set(plat::MakeDateTime(2024, 3, 5, 10, 0, 0));
        Host().SetResult("isCarpPlayable", "suss");  // the host has a video ready
    }

    plat::ManualClock& Clock() { return *services.Manual(); }
    std::string Today() { return plat::text::FormatDate(Clock().Local()); }
    // Stops the game and starts it again on the same stores.
    void Restart() {
        game.reset();
        StartUp();
    }
    DJSHb& Timed() { return *DJSHb::Istance.Get(); }
    HbBtn& Rain() { return *HbBtn::instance.Get(); }
    std::string Label(std::string_view entry) { return Find(std::string(entry) + "/Text")->GetComponent<tk::Text>()->text; }
};

}  // namespace gp::testing
