// Calls from the game to the host application. Every call names a static method of the one
// host class and goes through the host bridge; the host answers later with messages (see
// AndroidCallBack, WeChatCallBack).
//
// Two call forms: fire-and-forget (AndriodMessage; Universal is the same behind the master
// switch `isAd`) and the query (GetAndiordMsg), which makes an instance of the host class
// first. The named wrappers below keep the host's exact method names and argument texts;
// with the switch off they skip the call and queries answer their fixed defaults. "IsLow",
// "getFirstTxVideoCount" and "getAppInfo" are asked directly, switch or not. Numeric
// answers that are not numbers read as 0 (logged). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Instance.h"
#include "bridge/MirvoUtility.h"
#include "bridge/Picture.h"
#include "platform/core/HostBridge.h"

namespace gp {

inline constexpr const char* kHostClass = "com.brindlecove.pipfield.api.VessiqRequest";

struct AdUtility {
    // The bridge's master switch; on at the start of each game.
    static inline PerGame<bool> isAd{true};

    // Fire-and-forget: calls the host method and ignores any result.
    static void AndriodMessage(const std::string& method);
    static void AndriodMessage(const std::string& method, const std::string& text);
    static void AndriodMessage(const std::string& method, std::vector<plat::HostArg> args);
    // The same, skipped while the switch is off.
    static void Universal(const std::string& method);
    static void Universal(const std::string& method, const std::string& text);
    static void Universal(const std::string& method, std::vector<plat::HostArg> args);
    // Query: makes an instance of the host class, then calls the method for its result.
    static plat::HostResult GetAndiordMsg(const std::string& method);
    static plat::HostResult GetAndiordMsg(const std::string& method, const std::string& text);
    static plat::HostResult GetAndiordMsg(const std::string& method, std::vector<plat::HostArg> args);

    // --- listeners and start-up
    static void SetCoinsChangeListener(const std::string& objectName);
    static void SetVideoListener(const std::string& objectName);
    static void SetRewardRecordCallback(const std::string& objectName);
    static void OpenGame();

    // --- videos
    // A rewarded video of `type` (0 prop offers and withdrawal, 2 rewards, 1 red packet ad).
    static void playRewardedVideo(int type);
    // "isCarpPlayable" answers "suss"; true with the switch off.
    static bool IsShowVideo();
    // The view-level video: "showVideo" with the object the host answers (VideoCallback);
    // when none is ready, the tip "广告未加载" and "initVideo" with that name.
    // True when the video was asked for ("showVideo"); false when only its loading was.
    static bool ShowVideo(const std::string& callBackGameName);
    static void ShowHbAd(bool isVideo);
    static void NewShowVideo();

    // --- wallet, tasks and withdrawals
    // The host's cash balance in fen; 0 with the switch off.
    static float GetCoinATranCash();
    static int GetCoin();
    static void GetTaskState(const std::string& objectName);
    static bool IsLow();
    static int GetFirstTxVideoCount();
    // True while the task's reward is unclaimed ("newTaskCompleted" answers anything but
    // "true"); false with the switch off.
    static bool IsGainReward(const std::string& code, const std::string& param);
    // "getTaskReward" with code,param,True/False; the host answers GameRoot.MoneyCallback.
    static void GetTaskReward(int code, int param, bool isDouble);
    // "wxtx" with objectName,fen,6; the host answers onTXCallBack to that object.
    static void Wxtx(const std::string& objectName, int fen);
    static void GetTxRecord(const std::string& objectName);
    static void DestroyCardAd();
    static void LogoutWX();
    static void Vibrate(const std::string& milliseconds = "50");

    // --- the install offer
    // "name,base64 icon", or "" when there is no answer.
    static std::string GetAppInfo();
    static void OnIconClicked();
    static void StartTargetApk();
    static void GetHB(const std::string& str = {});

    // --- wrappers no feature calls; they complete the bridge
    static void Report(const std::string& str);
    static void CustomerEvent(const std::string& param);
    static void LevelStart(const std::string& param);
    static void LevelComplete(const std::string& param);
    static void ErrorEvent(int i, const std::string& msg);
    static void ShowCardAd();
    static void ShowInterstitial();
    static void ShowLittleInterstitialVideo();
    static void ShowNewLittleInterstitialVideo();
    static bool IsShowHb();
    static std::string getHbState();
    static bool IsAd() { return isAd; }

    // Decodes image bytes with the front end's decoder into a sprite covering the whole
    // picture (the h × w texture of the call takes the picture's own size). nullopt when
    // there is no decoder, the bytes are not a picture, or it is larger than kMaxPictureSide.
    static std::optional<Sprite> GetSprite(std::string_view bytes, int h, int w);
};

}  // namespace gp
