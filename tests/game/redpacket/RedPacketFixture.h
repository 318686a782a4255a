// A game for red-packet tests: the start red packet already taken (unless a test wants it),
// the analytics log captured for bonus reports, and short ways to press, send and read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "../GameFixture.h"
#include "app/Tools.h"
#include "platform/core/PrefStore.h"
#include "platform/core/RecordingHostBridge.h"
#include "toolkit/Components.h"

namespace gp::testing {

// Prepares a game whose start red packet counts as taken, unless a test passes false, and hangs a
// ring buffer on the analytics log so that reports can be read back as short strings. The GiveHB
// mark is written before the game runs, so a test calls StartUp itself afterwards. Press and Send
// drive the game the way a finger and the host do. TakeBonuses empties the buffer while Reports
// leaves it filled, so a test that needs both must call Reports first.
struct RedPacketFixture : GameFixture {
    explicit RedPacketFixture(bool startGiftTaken = true) {
        if (startGiftTaken) Prefs().SetInt("GiveHB", 1);
        analytics = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        AnalyticsLog().sinks().push_back(analytics);
    }
    // Takes the last sink off, so a sink added after this one must be gone by then.
    ~RedPacketFixture() { AnalyticsLog().sinks().pop_back(); }

    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> analytics;

    bool Press(tk::Node* node) {
        auto* button = node ? node->GetComponent<tk::Button>() : nullptr;
        return button && button->Press();
    }
    bool Press(tk::Button* button) { return button && button->Press(); }
    void Send(const std::string& object, const std::string& method, const std::string& text = {}) {
        Host().PostMessage({object, method, text});
        // One frame runs so that the posted message is handled before the caller looks at the
        // result.
        Frames(1);
    }
    // Bonus reports since the last call, as "source coin".
    std::vector<std::string> TakeBonuses() {
        std::vector<std::string> found;
        for (const auto& line : analytics->last_formatted()) {
            auto at = line.find("bonus source ");
            if (at == std::string::npos) continue;
            // Skips the 13 characters of the marker: "bonus source 3 coin 1.5 level 2" is cut to
            // "3 coin 1.5" and then stored as "3 1.5".
            std::string rest = line.substr(at + 13);
            auto level = rest.find(" level");
            std::string head = rest.substr(0, level);
            auto coin = head.find(" coin ");
            found.push_back(head.substr(0, coin) + " " + head.substr(coin + 6));
        }
        // A new sink replaces the old one to drop the lines already read; only the latest 64 lines
        // are held between two calls.
        analytics = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        AnalyticsLog().sinks().pop_back();
        AnalyticsLog().sinks().push_back(analytics);
        return found;
    }
    std::vector<std::string> Reports() {
        std::vector<std::string> found;
        for (const auto& line : analytics->last_formatted()) {
            auto at = line.find("report ");
            if (at != std::string::npos) found.push_back(line.substr(at + 7));
        }
        return found;
    }
    int Count(const std::string& method) {
        int n = 0;
        for (const auto& call : Host().Calls()) n += call.method == method;
        return n;
    }
    float StoredYuE() { return Prefs().GetFloat("playerYuE", -1); }
};

}  // namespace gp::testing
