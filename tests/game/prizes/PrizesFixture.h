// A started game with short ways to open the prize activities, answer their videos as the
// host would and read what they stored.
#pragma once

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "../PropsFixture.h"
#include "bridge/AndroidCallBack.h"
#include "platform/core/RecordingHostBridge.h"
#include "props/PropKind.h"

namespace gp::testing {

struct PrizesFixture : PropsFixture {
    void Open(GameOptions options = {}) {
        Host().SetResult("isCarpPlayable", "suss");  // the host has a video ready
        StartUp(options);
        Host().TakeCalls();
    }
    AndroidCallBack& Receiver() { return *AndroidCallBack::Instance.Get(); }
    // The host's coin answer of a watched video.
    void PayVideo(int coins) {
        Host().PostMessage({"AndroidCallBack", "onCoinCallBack",
                            nlohmann::json{{"rewardType", 1}, {"number", coins}, {"totalNumber", coins}}.dump()});
        Frames(1);
    }
    void Send(const std::string& object, const std::string& method, const std::string& text) {
        Host().PostMessage({object, method, text});
        Frames(1);
    }
    int Calls(const std::string& method) {
        int n = 0;
        for (const auto& call : Host().TakeCalls()) n += call.method == method;
        return n;
    }
    void NextDay() {
        services.Manual()->Advance(std::chrono::hours(24));
    }
    int PropsHeld() { return StockOf(PropKind::ColorChange) + StockOf(PropKind::Reset) + StockOf(PropKind::Hammer) + StockOf(PropKind::Bomb); }
};

}  // namespace gp::testing
