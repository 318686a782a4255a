/*
 * Shows the host's pending video as a full-screen countdown and hands its outcome back. Build
 * makes the nodes once and leaves them hidden; after that, Update compares the host's state with
 * playing_ each frame and opens or shuts the panel to match. Both buttons end in Finish, which
 * settles the overlay's own state before it tells the host.
 */
#include "desktop/VideoOverlay.h"

#include <cmath>

#include "app/UiBuild.h"
#include "bridge/AndroidCallBack.h"
#include "host/SimulatedHost.h"
#include "toolkit/Design.h"
#include "toolkit/Node.h"

namespace desktop {

VideoOverlay& VideoOverlay::Build(tk::Node& root, host::SimulatedHost& host) {
    namespace ui = gp::ui;
    tk::Node& holder = root.AddChild("VideoOverlay");
    holder.localScale = {tk::kCanvasScale, tk::kCanvasScale, 1};
    auto& overlay = holder.AddComponent<VideoOverlay>(host);
    // Above every layer of the game, the video loading overlay included: the player must be
    // able to watch or close the video.
    auto& layer = holder.AddComponent<tk::Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = kOverlayLayer;

    tk::Node& panel = ui::Empty(holder, "videoPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    ui::Dimmer(panel, 0.92f);
    ui::Image(panel, "screen", "ui/panel_dark", {0, 120}, {960, 560}, tk::Color::Rgb(40, 30, 90));
    ui::Image(panel, "play", "icon/video", {0, 160}, {200, 200});
    overlay.title = &ui::Label(panel, "title", "广告视频播放中", {0, -60}, 54, tk::Color::White(), {900, 80});
    overlay.countdown = &ui::Label(panel, "countdown", "", {0, -240}, 48, tk::Color::Rgb(255, 226, 120), {900, 80});
    overlay.closeBtn = &ui::Button(panel, "closeVideo", "ui/close", {420, 820}, {100, 100});
    overlay.claimBtn = &ui::Button(panel, "claimVideo", "ui/button_green", {0, -420}, {480, 140}, "领取奖励", 52);
    // Closed after the end, the video has been watched all the same.
    overlay.closeBtn->AddListener([&overlay] { overlay.Finish(overlay.left_ <= 0 ? "suss" : "false"); });
    // Update keeps this button hidden until left_ reaches zero, so the listener needs no check of
    // its own.
    overlay.claimBtn->AddListener([&overlay] { overlay.Finish("suss"); });
    overlay.panel = &panel;
    panel.SetActive(false);
    return overlay;
}

// Compares the two states instead of testing for a video, so a video that has ended at the host
// while the panel is still open also counts as out of step.
bool VideoOverlay::InStep() const { return host_.PlayingVideo().has_value() == playing_; }

void VideoOverlay::Update(float dt) {
    bool pending = host_.PlayingVideo().has_value();
    if (pending && !playing_) {
        playing_ = true;
        left_ = kVideoSeconds;
        panel->SetActive(true);
        if (auto* callBack = gp::AndroidCallBack::Instance.Get()) callBack->OnVideoStarted();
    } else if (!pending && playing_) {
        // The host dropped the video by itself, so no outcome is reported to it.
        playing_ = false;
        panel->SetActive(false);
    }
    if (!playing_) return;
    left_ = std::max(0.0f, left_ - dt);
    bool done = left_ <= 0;
    // The shown seconds change when left_ passes a whole number.
    if (!done) WakeIn(left_ - (std::ceil(left_) - 1));
    claimBtn->GetNode().SetActive(done);
    title->text = done ? "广告视频播放完毕" : "广告视频播放中";
    // Rounded up: with 4.2 seconds left it shows 5, and 0 never appears before the end.
    countdown->text = done ? "播放完毕，可以领取奖励了" : std::to_string(static_cast<int>(std::ceil(left_))) + " 秒后可领取奖励";
}

void VideoOverlay::Finish(const char* outcome) {
    // A press after the video has ended must not report a second outcome.
    if (!playing_) return;
    playing_ = false;
    panel->SetActive(false);
    host_.FinishVideo(outcome);
}

}  // namespace desktop
