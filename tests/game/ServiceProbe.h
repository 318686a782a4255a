// A component for tests that awaits the game's web-backed checks inside a step sequence,
// the way a panel would, and records what they answered.
#pragma once

#include <string>

#include "bridge/MirvoUtility.h"
#include "toolkit/Component.h"
#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace gp::testing {

struct ServiceProbe : tk::Component {
    bool done = false;
    bool newDay = false;
    std::string text;
    int day = 0;

    void NewDay(std::string name) { Begin(NewDaySteps(std::move(name))); }
    void TimeText() { Begin(TimeTextSteps()); }
    void FirstTime(std::string name) { Begin(FirstTimeSteps(std::move(name))); }
    void DayOfMonth() { Begin(DaySteps()); }

    static ServiceProbe& On(tk::Scene& scene) { return scene.Root().AddChild("probe").AddComponent<ServiceProbe>(); }

private:
    void Begin(tk::Sequence steps) {
        done = false;
        StartSequence(std::move(steps));
    }
    tk::Sequence NewDaySteps(std::string name) {
        co_await MirvoUtility::GetServerTime(name, newDay);
        done = true;
    }
    tk::Sequence TimeTextSteps() {
        co_await GetServerTimeText(text);
        done = true;
    }
    tk::Sequence FirstTimeSteps(std::string name) {
        co_await GetFirstTime(name, text);
        done = true;
    }
    tk::Sequence DaySteps() {
        co_await GetDayOfMonthFromWeb(day);
        done = true;
    }
};

}  // namespace gp::testing
