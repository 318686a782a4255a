#include "bridge/AndroidCallBack.h"

#include "app/Game.h"
#include "app/HostFigures.h"
#include "app/HostRoutes.h"
#include "app/Toast.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "bridge/BridgeKeys.h"
#include "bridge/HostPayloads.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Components.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// The loading overlay draws above every view and panel.
constexpr int kLoadingLayer = 1000;
// Task results of this many coins or fewer show no panel.
constexpr int kTaskPanelMinimum = 10;

}  // namespace

void AndroidCallBack::Awake() {
    Instance = GetHandle<AndroidCallBack>();
    RegisterMessage("onVideoCoinsCallBack", [this](const std::string& status) { onVideoCoinsCallBack(status); });
    RegisterMessage("onCoinCallBack", [this](const std::string& payload) { onCoinCallBack(payload); });
    // The tier state asked for after each coin result comes back here; the withdrawal
    // panel asks for its own when it opens.
    RegisterMessage("onTaskCallBack", [](const std::string&) { spdlog::debug("tier state for the receiver: not used"); });
}

void AndroidCallBack::Start() {
    const std::string& name = GetNode().Name();
    AdUtility::SetCoinsChangeListener(name);
    AdUtility::SetVideoListener(name);
    AdUtility::SetRewardRecordCallback("TiXianPanel");
}

void AndroidCallBack::Update(float dt) {
    tk::Node* loading = loadingPanel.Get();
    if (!loading || !loading->ActiveSelf()) return;
    loadingTime_ += dt;
    WakeIn(kLoadingGiveUpSeconds - loadingTime_);
    if (loadingTime_ >= kLoadingGiveUpSeconds) {
        spdlog::warn("no answer to the video request after {} s; the loading overlay closes", kLoadingGiveUpSeconds);
        HideLoading();
    }
}

void AndroidCallBack::InitActon(std::function<void(const std::string&)> callback) {
    action = std::move(callback);
    ShowLoading();
}

void AndroidCallBack::ShowLoading() {
    loadingTime_ = 0;
    if (!loadingPanel) {
        tk::Node* canvas = GetScene().FindObject("Canvas");
        if (!canvas) return;
        tk::Node& loading = ui::Empty(*canvas, "loadingPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
        auto& layer = loading.AddComponent<tk::Canvas>();
        layer.overrideSorting = true;
        layer.sortingOrder = kLoadingLayer;
        ui::Dimmer(loading, 0.5f);
        ui::Label(loading, "Text", "视频加载中…", {0, 0}, 56, tk::Color::White(), {800, 100});
        loadingPanel = loading.GetHandle();
    }
    loadingPanel->SetActive(true);
}

void AndroidCallBack::HideLoading() {
    loadingTime_ = 0;
    if (tk::Node* loading = loadingPanel.Get()) loading->SetActive(false);
}

void AndroidCallBack::RunPending() {
    // Taken before it runs: two "suss" answers for one request grant once, on purpose.
    auto callback = std::move(action);
    action = nullptr;
    if (!callback) return;
    ReportVideoWatched();
    callback("suss");
}

void AndroidCallBack::onVideoCoinsCallBack(const std::string& status) {
    HideLoading();
    if (status == "suss") {
        RunPending();
        return;
    }
    // Deliberately: a failed answer ends the pending request, so a later "suss" for the same
    // video grants nothing.
    if (action) spdlog::info("video answered '{}': the pending request grants nothing", status);
    action = nullptr;
    // A failed video of the turntable or the chest: a later ordinary video's coins must not
    // be routed to them.
    if (modularType != 0) {
        if (status == "error") {
            ShowToast("奖励领取失败");
        }
        modularType = 0;
    }
}

void AndroidCallBack::onCoinCallBack(const std::string& payload) {
    // A refused result changes nothing: no total, no pending video, no request (logged by the reader).
    std::optional<CoinData> coin = ParseCoinData(payload);
    if (!coin) return;
    HideLoading();
    AdUtility::GetTaskState(GetNode().Name());

    totalNumber = coin->totalNumber;
    totalAmount = static_cast<float>(coin->totalAmount);
    coinCount = coin->number;
    // Only a result of a known kind completes the video waiting for its reward.
    if (coin->rewardType >= 0 && coin->rewardType <= 2) {
        RunPending();
    } else {
        spdlog::warn("coin result of unknown reward type {}: totals stored, no pending video completed",
                     coin->rewardType);
    }

    if (tk::Text* gold = HostFigures::GoldText()) gold->text = std::to_string(totalNumber);
    plat::Set(Svc().prefs, kPlayerGoldKey, totalNumber);

    RouteReward(*coin);

    Routes().Answer(kRefreshFailurePanel);
    Routes().Answer(kRefreshTiXianPanel);
}

void AndroidCallBack::RouteReward(const CoinData& coin) {
    switch (coin.rewardType) {
        case 2:
            getCoinNumber = coin.number;
            Routes().Answer(kInstallOfferActive, false);
            if (coin.isMulti) {
                Routes().Answer(kShowInstallRewardPanel, coin.impReward, coin.clickReward,
                      coin.adPrice, coin.installReward, coin.amount);
            } else {
                Routes().Answer(kShowTaskRewardPanel, coin.number, static_cast<float>(coin.totalAmount));
            }
            break;
        case 1:
            getCoinNumber = coin.number;
            if (modularType == 2) {
                Routes().Answer(kShowRewardPanel, coin.impReward, coin.clickReward,
                      static_cast<float>(coin.totalAmount), coin.adPrice, coin.amount);
                Routes().Answer(kStartTurntable, getCoinNumber);
                modularType = 0;
            } else if (modularType == 1) {
                // The treasure chest shows its own result.
                modularType = 0;
                Routes().Answer(kOpenSeniorChest, coin.number);
            } else if (modularType == 0) {
                Routes().Answer(kShowRewardPanel, coin.impReward, coin.clickReward,
                      static_cast<float>(coin.totalAmount), coin.adPrice, coin.amount);
            }
            break;
        case 0:
            if (coin.number > kTaskPanelMinimum) {
                Routes().Answer(kShowTaskRewardPanel, coin.number, static_cast<float>(coin.totalAmount));
            }
            break;
        default:
            spdlog::info("coin result of reward type {}: totals only", coin.rewardType);
            break;
    }
}

void AndroidCallBack::SaveReward(int impReward, int clickReward, int amount) {
    currentImp = impReward;
    currentClick = clickReward;
    currentAmount = amount;
}

void AndroidCallBack::InitReward() { SaveReward(0, 0, 0); }

void ReportVideoWatched() {
    Routes().Answer(kVideoWatched);
}

tk::Node& BuildAndroidCallBack(tk::Node& root) {
    tk::Node& object = root.AddChild("AndroidCallBack");
    object.AddComponent<AndroidCallBack>();
    return object;
}

}  // namespace gp
