// The host's central receiver (object "AndroidCallBack"): registers the coin, video and
// reward-record listeners when it starts, holds the one pending rewarded-video callback,
// and turns the host's coin results into totals, the coin counter and reward panels.
//
// Rewarded videos: a view hands a callback to InitActon, then asks for the video
// (RequestRewardedVideo of bridge/VideoRequest.h does both). The callback is one-shot: it
// runs at most once, with "suss", on the first success message (onVideoCoinsCallBack
// "suss" or onCoinCallBack) and is cleared then; a failed video ("false", "no ad",
// "error") clears it without a call, so a later unrelated coin result cannot grant the
// failed request. A new request replaces it.
//
// Reward panels and activities that do not live in this folder plug into `routes` when they
// wake (use BindAlive so a destroyed panel is never called); a coin result that finds its
// route empty is logged and shows nothing. One instance per game (`Instance`).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/Instance.h"
#include "toolkit/Component.h"
#include "toolkit/Node.h"

namespace gp {

struct CoinData;

// Where coin results go; every slot may stay empty.
struct CoinRoutes {
    // RewardPanel.ShowRewardPanel(showCount, clickCount, totalAmount, adPrice, amount): it
    // shows itself only while modularType is 0.
    std::function<void(int, int, float, int, int)> showRewardPanel;
    // InstallRewardPanel.ShowRewardPanel(showCount, clickCount, adPrice, installReward, amount).
    std::function<void(int, int, int, int, int)> showInstallRewardPanel;
    // TaskRewardPanel.ShowRewardPanel(coinCount, totalAmount).
    std::function<void(int, float)> showTaskRewardPanel;
    // InstallPanel.GameActive(isOpen).
    std::function<void(bool)> installOfferActive;
    // The lucky turntable's spin for a coin reward: OnStartClick(coinNum).
    std::function<void(int)> startTurntable;
    // The senior treasure chest's result for a coin reward: OnSeniorCoins(coinNum).
    std::function<void(int)> openSeniorChest;
    // FailurePanel.ShowText(): called only while `failure` is showing.
    std::function<void()> refreshFailurePanel;
    // TiXianPanel.ShowCoins(): after every coin result.
    std::function<void()> refreshTiXianPanel;
    // Told of every watched video, wherever it was asked for (ReportVideoWatched); each
    // counter that follows videos adds itself.
    std::vector<std::function<void()>> videoWatched;
};

// A callable that runs `method` on `component` while it is alive, and logs otherwise.
template <class C, class... A>
std::function<void(A...)> BindAlive(C& component, void (C::*method)(A...)) {
    return [handle = component.template GetHandle<C>(), method](A... args) {
        if (C* c = handle.Get()) {
            (c->*method)(args...);
        } else {
            spdlog::info("host answer for a panel that is gone; ignored");
        }
    };
}

class AndroidCallBack : public tk::Component {
public:
    static inline InstanceOf<AndroidCallBack> Instance;
    // How long the loading overlay may wait for a video answer before it stops covering the
    // game (the callback stays pending, so a late answer still counts).
    static constexpr float kLoadingGiveUpSeconds = 30;

    // --- scene objects
    // The withdrawal panel's shortfall panel (set by the withdrawal panel): its refresh route
    // runs only while it shows.
    tk::Node* failure = nullptr;
    // The loading overlay over the whole canvas, made on the first video request (the view
    // loader clears the canvas when it starts, so it cannot be made with the scene).
    tk::Handle<tk::Node> loadingPanel;
    CoinRoutes routes;

    // --- run-time state
    std::function<void(const std::string&)> action;
    int modularType = 0;  // 0 none, 1 treasure chest, 2 lucky turntable
    int coinCount = 0;
    int totalNumber = 0;
    float totalAmount = 0;
    int getCoinNumber = 0;
    bool isDouble = false;
    int currentImp = 0;
    int currentClick = 0;
    int currentAmount = 0;

    // Stores the pending callback (replacing any earlier one) and shows the loading overlay.
    void InitActon(std::function<void(const std::string&)> callback);
    // The host's video is on screen: the loading overlay has done its work (the callback stays
    // pending until the video's answer).
    void OnVideoStarted() { HideLoading(); }
    void onVideoCoinsCallBack(const std::string& status);
    void onCoinCallBack(const std::string& payload);
    void SaveReward(int impReward, int clickReward, int amount);
    void InitReward();

protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

private:
    void ShowLoading();
    void HideLoading();
    void RouteReward(const CoinData& coin);
    // Takes the pending callback out before running it, so a callback that asks for the
    // next video keeps its new one.
    void RunPending();

    float loadingTime_ = 0;
};

tk::Node& BuildAndroidCallBack(tk::Node& root);

// A video the game asked for was watched to the end: told to every `routes.videoWatched`.
void ReportVideoWatched();

}  // namespace gp
