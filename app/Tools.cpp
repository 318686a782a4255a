/*
 * Plays the shared panel animations on the scene's tweens and hands out the analytics logger. Both
 * animations are one chain of two scale steps and differ in their start and end scale.
 */
#include "app/Tools.h"

#include <spdlog/spdlog.h>

#include "bridge/MirvoUtility.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
void Animate(tk::Node& tran, float peak, float end, std::function<void()> callback) {
    auto& tweens = tran.GetScene().Tweens();
    auto chain = tweens.MakeChain();
    chain.Append(tweens.Scale(tran, peak, 0.2f).SetEase(tk::Ease::Linear))
        .Append(tweens.Scale(tran, end, 0.2f).SetEase(tk::Ease::Linear));
    if (callback) chain.OnComplete(std::move(callback));
}
}  // namespace

void Tools::OpenPanelAnimator(tk::Node& tran, std::function<void()> callback) {
    // Set at once, or the panel would show at its old size before the first step.
    tran.localScale = {0, 0, 0};
    Animate(tran, 1.2f, 1.0f, std::move(callback));
}

void Tools::ClosePanelAnimator(tk::Node& tran, std::function<void()> callback) {
    Animate(tran, 1.2f, 0.0f, std::move(callback));
}

void Tools::ClosePanel(tk::Node& panel, tk::Node* body) {
    auto hide = [handle = panel.GetHandle()] {
        if (auto* node = handle.Get()) node->SetActive(false);
    };
    if (body) {
        ClosePanelAnimator(*body, hide);
    } else {
        hide();
    }
}

tk::Sequence Tools::GetTime(std::string& out) { co_await GetServerTimeText(out); }

spdlog::logger& AnalyticsLog() {
    auto logger = spdlog::get("analytics");
    if (!logger) {
        auto base = spdlog::default_logger();
        // The new logger copies the default logger's sinks, so events reach the same outputs under
        // their own name; later changes to that sink list are not followed.
        logger = std::make_shared<spdlog::logger>("analytics", base->sinks().begin(), base->sinks().end());
        spdlog::register_logger(logger);
    }
    // The registry shares ownership, so the reference outlives the local pointer.
    return *logger;
}

}  // namespace gp
