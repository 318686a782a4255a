/*
 * Pure calculations on milestone targets, states and their stored JSON, with no effect beyond log
 * lines. ParseStates and StatesJson turn the states from and into text by position, so the order
 * of the targets must stay stable for saved records.
 */
#include "daily/MilestoneRules.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace gp::milestones {

// Matches by equality: newLevel 11 gives done 10 and returns 1, while newLevel 12 returns −1.
int DueMilestone(int newLevel) {
    const int done = newLevel - 1;
    for (int i = 0; i < kCount; ++i) {
        if (kTargets[static_cast<std::size_t>(i)] == done) return i;
    }
    return -1;
}

bool MayBecomeClaimable(int state, int levelTrue) { return state == kNotMet && levelTrue != 1; }

float BarFill(int target, int levelsDone) {
    // A target of zero or less reads as full, which also avoids dividing by it.
    if (target <= 0) return 1;
    return std::clamp(static_cast<float>(levelsDone) / static_cast<float>(target), 0.0f, 1.0f);
}

bool AnyClaimable(const States& states) {
    return std::ranges::any_of(states, [](int s) { return s == kClaimable; });
}

std::string ProgressLabel(int done, int target) {
    return "<color=#5B225F>完成关卡</color><color=#51BA32> " + std::to_string(done) + "</color><color=#a541aa>/" +
           std::to_string(target) + "</color>";
}

States ParseStates(std::string_view json) {
    States states{};
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("targetItems") || !doc["targetItems"].is_array()) {
        spdlog::warn("milestones: the stored record does not parse; every milestone reads as not met");
        return states;
    }
    const auto& items = doc["targetItems"];
    // Missing entries keep 0 and surplus ones are ignored.
    for (std::size_t i = 0; i < states.size() && i < items.size(); ++i) {
        const auto& item = items[i];
        const auto* state = item.is_object() && item.contains("state") ? &item["state"] : nullptr;
        // The range is checked in 64 bits before narrowing to int, so a huge number cannot wrap
        // into a valid state.
        if (!state || !state->is_number_integer() || state->get<std::int64_t>() < kNotMet ||
            state->get<std::int64_t>() > kClaimed) {
            spdlog::warn("milestones: stored state {} is not 0, 1 or 2; it reads as 0", i);
            continue;
        }
        states[i] = state->get<int>();
    }
    return states;
}

std::string StatesJson(const States& states) {
    nlohmann::json items = nlohmann::json::array();
    for (int s : states) items.push_back({{"state", s}});
    return nlohmann::json{{"targetItems", items}}.dump();
}

}  // namespace gp::milestones
