// A game for the daily withdrawal tasks, the sign-in and the dividend: a manual clock set to
// a chosen day, presses by object path, the toast, and the host's video requests.
#pragma once

#include <string>
#include <string_view>

#include "game/GameFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/RecordingHostBridge.h"
#include "toolkit/Components.h"

namespace gp::testing {

struct MeiRiFixture : GameFixture {
    MeiRiFixture() {
        SetDay(2024, 3, 5);
        Host().SetResult("isCarpPlayable", "suss");  // the host has a video ready
    }

    void SetDay(int year, int month, int day, int hour = 10) {
        services.Manual()->Set(plat::MakeDateTime(year, month, day, hour));
    }
    // Ends the game and starts another on the same store (a restart of the application).
    void Restart() {
        game.reset();
        StartUp();
    }
    // The "showVideo" requests since the last call, by object name.
    std::vector<std::string> VideoRequests() {
        std::vector<std::string> names;
        for (const auto& call : Host().TakeCalls()) {
            if (call.method == "showVideo" && !call.args.empty()) names.push_back(std::get<std::string>(call.args[0]));
        }
        return names;
    }
    void Answer(const std::string& object, const std::string& status) {
        Host().PostMessage({object, "VideoCallback", status});
        Frames(1);
    }
};

}  // namespace gp::testing
