// Small shared helpers of the views: the common panel open and close animations, the
// current time text, and the analytics log.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/Sequence.h"

namespace spdlog {
class logger;
}

namespace tk {
class Node;
}

namespace gp {

struct Tools {
    // Scale 0 → 1.2 in 0.2 s → 1 in 0.2 s, at constant speed; then `callback`.
    static void OpenPanelAnimator(tk::Node& tran, std::function<void()> callback = nullptr);
    // Scale (current) → 1.2 in 0.2 s → 0 in 0.2 s; then `callback` (which hides the panel).
    static void ClosePanelAnimator(tk::Node& tran, std::function<void()> callback = nullptr);
    // Closes a panel: its `body` plays the close animation, then `panel` is hidden (at once
    // without a body). A panel destroyed meanwhile is left alone.
    static void ClosePanel(tk::Node& panel, tk::Node* body);
    // The current time text by the time service (the device clock when it fails), awaited
    // inside a step sequence: `co_await Tools::GetTime(text);`.
    static tk::Sequence GetTime(std::string& out);
};

// Where the analytics events go: a log of their own, so they can be read apart.
spdlog::logger& AnalyticsLog();

}  // namespace gp
