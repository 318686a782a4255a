// The simulated host application: what the game's host bridge reaches on the desktop and in
// the headless driver. It answers every host method the game uses with the methods' own
// argument and result forms, keeps its wallet, tier counts and records in HostStore, and
// sends its later answers as host messages.
//
// Answers never run inside the call: they wait in a queue and are posted (PostMessage) when
// their time has come, as Tick(dt) advances the host's clock, so the game receives them at
// the start of a later frame. Ordinary answers come after `replyDelay` seconds.
//
// Rewarded videos ("playRewardedVideo") and view videos ("showVideo" with an object name)
// play one at a time; a new request replaces the one playing. With a scripted outcome
// (HostOptions::videoOutcome) the video ends `videoSeconds` after the request; with none,
// the front end ends it through FinishVideo: "suss" watched to the end, "false" closed early.
// A rewarded video answers once: onCoinCallBack (reward type 1, coins drawn in the
// configured range, paid into the wallet; one video in three was also clicked, and the click
// takes part of those coins) when watched, otherwise onVideoCoinsCallBack with
// the outcome; a view video answers its object's VideoCallback with the outcome. "none"
// never answers.
//
// The install offer: the host sends InstallPanel.GetApkInfo at a start of the game ("openGame")
// at most once a day, once the player has claimed both level-pass task rewards (task 11/2);
// "getAppInfo" names an app of our own with its icon; "onIconClicked" and "startTargetApk"
// answer InstallPanel.SetIconState "1" and "2"; "getHB" pays the offer once, as a coin
// result of reward type 2 in three parts.
//
// Calls with arguments of the wrong kind or number are logged and answered with nothing.
// Main thread only (the game's frame loop and the front end's overlay).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/HostStore.h"
#include "platform/core/Clock.h"
#include "platform/core/HostBridge.h"
#include "platform/core/RecordingHostBridge.h"

namespace host {

inline constexpr const char* kHostClassName = "com.brindlecove.pipfield.api.VessiqRequest";

struct HostOptions {
    // "suss", "false", "no ad", "error" or "none"; empty: the front end ends each video.
    std::string videoOutcome = "suss";
    double videoSeconds = 1;
    double replyDelay = 0.1;
    // Coins a watched rewarded video pays, drawn uniformly in [min, max].
    int videoCoinsMin = 800;
    int videoCoinsMax = 2500;
    // Rewarded videos of type 2 (the turntable's, the chest's and the other reward videos)
    // pay by turns from 20-100, 101-200 and the range above, so that every reward class of
    // the lucky turntable comes up.
    bool typeTwoCoinBands = true;
    // Answers of "IsLow" and "getFirstTxVideoCount".
    bool isLow = false;
    int firstTxVideoCount = 2;
    // When set, the player is logged in to WeChat under this nickname on the first "openGame"
    // (the message "wxCallBack" to "WeChatCallBack", as the host sends after its login
    // screen), so the game asks for the first withdrawal's video count. Empty: no login.
    std::string loginName;
    std::uint64_t seed = 1;
};

bool IsVideoOutcome(const std::string& outcome);

// The six withdrawal tiers in fen and how many of each the host pays per day.
struct Tier {
    int fen;
    int perDay;
};
inline constexpr std::array<Tier, 6> kTiers{{{30, 3}, {50, 2}, {100, 1}, {200, 1}, {500, 1}, {2000, 1}}};

class SimulatedHost final : public plat::HostBridge {
public:
    struct PendingVideo {
        bool rewarded = true;    // playRewardedVideo; false: showVideo
        int type = 0;            // the rewarded video's type
        std::string objectName;  // the view that asked (showVideo)
        double elapsed = 0;      // host seconds since the request
    };

    SimulatedHost(const std::filesystem::path& dataDir, const plat::Clock& clock, HostOptions options = {});

    plat::HostResult CallStatic(std::string_view className, std::string_view method,
                                std::vector<plat::HostArg> args) override;
    bool CreateInstance(std::string_view className) override;
    plat::HostFailure LastFailure() const override { return lastFailure_; }

    // Advances the host's clock: scripted videos end and queued answers are posted.
    void Tick(double dt);
    // Host seconds until Tick has something to do (a queued answer, a scripted video's end);
    // infinity when nothing waits.
    double NextDueIn() const;
    // The video playing, for a front end's overlay.
    const std::optional<PendingVideo>& PlayingVideo() const { return video_; }
    // Ends the video playing with an outcome ("suss", "false", "no ad", "error"); "none"
    // or no video playing does nothing.
    void FinishVideo(const std::string& outcome);

    // Hands the answers that come due in a Tick to `deliver` (oldest first, one batch per
    // Tick) instead of posting them to this bridge: a host in front of this one (the Java
    // host) sends them on.
    void SetDelivery(std::function<void(std::vector<plat::HostMessage>)> deliver) { deliver_ = std::move(deliver); }

    // The calls made since the last TakeCalls (class, method, arguments), oldest first.
    std::vector<plat::HostCall> TakeCalls();
    HostStore& Store() { return store_; }
    const HostOptions& Options() const { return options_; }

private:
    plat::HostResult Answer(std::string_view method, const std::vector<plat::HostArg>& args);
    // Posts `text` to object.method after `delay` host seconds.
    void Send(std::string object, std::string method, std::string text, double delay);
    void SendAfterReply(std::string object, std::string method, std::string text);
    void PayVideo(int type);
    int VideoCoins(int type);
    // Sends the day's install offer when it is due.
    void OfferInstallIfDue();
    // The install offer's three parts, once per offer.
    void PayInstall();
    std::string TierState() const;
    std::string PayoutRecords() const;
    std::string RewardRecords() const;
    void Withdraw(const std::string& request);
    void TaskReward(const std::string& request);
    std::string Today() const;
    int TotalFen() const;

    struct Queued {
        double due;
        std::uint64_t order;
        plat::HostMessage message;
    };

    HostStore store_;
    const plat::Clock& clock_;
    HostOptions options_;
    std::mt19937_64 random_;
    int typeTwoVideos_ = 0;
    double now_ = 0;
    std::uint64_t order_ = 0;
    std::vector<Queued> queue_;
    std::vector<plat::HostCall> calls_;
    std::optional<PendingVideo> video_;
    std::string coinListener_;
    std::string videoListener_;
    std::string recordListener_;
    std::function<void(std::vector<plat::HostMessage>)> deliver_;
    plat::HostFailure lastFailure_ = plat::HostFailure::None;
    bool installPaid_ = false;
    bool loggedIn_ = false;
};

}  // namespace host
