/*
 * Passes the game's requests about videos, rewards, the wallet and events to static methods of one
 * host class, and turns picture bytes into a sprite. Requests that need no answer go through
 * Universal, which drops them while isAd is off. Questions go through GetAndiordMsg, which has no
 * such check, so several callers test isAd first and return a fixed answer. Host methods are named
 * by plain strings, so the compiler won't catch a changed spelling.
 */
#include "bridge/AdUtility.h"

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/Toast.h"

namespace gp {

// Naming the vector type selects the overload that does the call; the text form below does the
// same.
void AdUtility::AndriodMessage(const std::string& method) { AndriodMessage(method, std::vector<plat::HostArg>{}); }

void AdUtility::AndriodMessage(const std::string& method, const std::string& text) {
    AndriodMessage(method, std::vector<plat::HostArg>{text});
}

// The other two forms end here. There is no isAd test, so a direct call reaches the host in either
// state.
void AdUtility::AndriodMessage(const std::string& method, std::vector<plat::HostArg> args) {
    Svc().host.CallStatic(kHostClass, method, std::move(args));
}

// With isAd off the request is dropped silently, and the caller gets no sign of it.
void AdUtility::Universal(const std::string& method) {
    if (isAd) AndriodMessage(method);
}

void AdUtility::Universal(const std::string& method, const std::string& text) {
    if (isAd) AndriodMessage(method, text);
}

void AdUtility::Universal(const std::string& method, std::vector<plat::HostArg> args) {
    if (isAd) AndriodMessage(method, std::move(args));
}

plat::HostResult AdUtility::GetAndiordMsg(const std::string& method) {
    return GetAndiordMsg(method, std::vector<plat::HostArg>{});
}

plat::HostResult AdUtility::GetAndiordMsg(const std::string& method, const std::string& text) {
    return GetAndiordMsg(method, std::vector<plat::HostArg>{text});
}

// Both shorter forms end here, so every question first asks the host for an instance of the class,
// a step the one-way requests don't take.
plat::HostResult AdUtility::GetAndiordMsg(const std::string& method, std::vector<plat::HostArg> args) {
    Svc().host.CreateInstance(kHostClass);
    return Svc().host.CallStatic(kHostClass, method, std::move(args));
}

// --- listeners and start-up

void AdUtility::SetCoinsChangeListener(const std::string& objectName) { Universal("setCoinsChangeListener", objectName); }
void AdUtility::SetVideoListener(const std::string& objectName) { Universal("setVideoListener", objectName); }
void AdUtility::SetRewardRecordCallback(const std::string& objectName) {
    Universal("setRewardRecordCallback", objectName);
}
void AdUtility::OpenGame() { Universal("openGame"); }

// --- videos

void AdUtility::playRewardedVideo(int type) { Universal("playRewardedVideo", std::vector<plat::HostArg>{type}); }

// With isAd off the answer is true without asking the host. Otherwise only the exact text "suss"
// counts as ready.
bool AdUtility::IsShowVideo() {
    if (!isAd) return true;
    return GetAndiordMsg("isCarpPlayable").AsText() == "suss";
}

// True means that a video counted as ready, not that it was watched. When none is ready, the
// player sees a toast, initVideo goes out with the same object name and the caller gets false.
bool AdUtility::ShowVideo(const std::string& callBackGameName) {
    if (IsShowVideo()) {
        Universal("showVideo", callBackGameName);
        return true;
    }
    ShowToast("广告未加载");
    Universal("initVideo", callBackGameName);
    return false;
}

void AdUtility::ShowHbAd(bool) { playRewardedVideo(1); }
void AdUtility::NewShowVideo() { Universal("playVideoAdForCoins"); }

// --- wallet, tasks and withdrawals

float AdUtility::GetCoinATranCash() {
    // Without ads the balance is a plain 0 and the host isn't asked; GetCoin does the same.
    if (!isAd) return 0;
    return static_cast<float>(GetAndiordMsg("getNumber").AsDouble());
}

int AdUtility::GetCoin() {
    if (!isAd) return 0;
    return GetAndiordMsg("getCoins").AsInt();
}

void AdUtility::GetTaskState(const std::string& objectName) { Universal("getTaskState", objectName); }

// Asks the host whatever isAd says, as do GetFirstTxVideoCount and GetAppInfo.
bool AdUtility::IsLow() { return GetAndiordMsg("IsLow").AsBool(); }

int AdUtility::GetFirstTxVideoCount() { return GetAndiordMsg("getFirstTxVideoCount").AsInt(); }

// The host's answer is inverted: "true" gives false, and any other text, even an empty one, gives
// true. A code of "3" and a param of "5" go out as "3,5".
bool AdUtility::IsGainReward(const std::string& code, const std::string& param) {
    if (!isAd) return false;
    return GetAndiordMsg("newTaskCompleted", code + "," + param).AsText() != "true";
}

// All three values travel as one text, with the flag as a capitalised word: 7, 2 and true become
// "7,2,True".
void AdUtility::GetTaskReward(int code, int param, bool isDouble) {
    Universal("getTaskReward", std::to_string(code) + "," + std::to_string(param) + "," + (isDouble ? "True" : "False"));
}

// The fixed 6 goes last: an object name of "Panel" and 30 fen become "Panel,30,6".
void AdUtility::Wxtx(const std::string& objectName, int fen) {
    Universal("wxtx", objectName + "," + std::to_string(fen) + ",6");
}

void AdUtility::GetTxRecord(const std::string& objectName) { Universal("getTxRecord", objectName); }
void AdUtility::DestroyCardAd() { Universal("closeHbNativeAd"); }
void AdUtility::LogoutWX() { Universal("logoutWX"); }
void AdUtility::Vibrate(const std::string& milliseconds) { Universal("Vibrate", milliseconds); }

// --- the install offer

std::string AdUtility::GetAppInfo() { return GetAndiordMsg("getAppInfo").AsText(); }
void AdUtility::OnIconClicked() { Universal("onIconClicked"); }
void AdUtility::StartTargetApk() { Universal("startTargetApk"); }
void AdUtility::GetHB(const std::string&) { Universal("getHB"); }

// --- the rest of the bridge

void AdUtility::Report(const std::string& str) { Universal("customerEvent", str); }
// Sends the same host event as Report.
void AdUtility::CustomerEvent(const std::string& param) { Universal("customerEvent", param); }
void AdUtility::LevelStart(const std::string& param) { Universal("levelStart", param); }
void AdUtility::LevelComplete(const std::string& param) { Universal("levelComplete", param); }
void AdUtility::ErrorEvent(int i, const std::string& msg) {
    // A list is needed here because the number and the text travel as separate arguments, not
    // joined into one string.
    Universal("errorEventWithSeverity", std::vector<plat::HostArg>{i, msg});
}
void AdUtility::ShowCardAd() { Universal("showHbNativeAd", "110"); }
void AdUtility::ShowInterstitial() { Universal("closeEvent"); }
void AdUtility::ShowLittleInterstitialVideo() { Universal("showCardAd", std::vector<plat::HostArg>{1}); }
void AdUtility::ShowNewLittleInterstitialVideo() { Universal("showRealTimeCard"); }

// Compares with "true", not with the "suss" that IsShowVideo expects, so the two checks can't
// share one comparison.
bool AdUtility::IsShowHb() {
    if (!isAd) return true;
    return GetAndiordMsg("isHbAvailable").AsText() == "true";
}

// The state is text in both cases; with isAd off it is fixed at "1".
std::string AdUtility::getHbState() {
    if (!isAd) return "1";
    return GetAndiordMsg("getHbState").AsText();
}

// The two size arguments are ignored: the sprite takes its size from the decoded picture. Each
// failure is logged and gives nullopt, so callers need a way to go on without a picture.
std::optional<Sprite> AdUtility::GetSprite(std::string_view bytes, int, int) {
    const PictureDecoder& decode = Game::Current().Options().decodeImage;
    // A front end may come without a decoder, so this is logged at debug level only, and an empty
    // std::function would throw if called.
    if (!decode) {
        spdlog::debug("picture: no image decoder in this front end; skipped");
        return std::nullopt;
    }
    std::optional<Picture> picture = decode(bytes);
    // Sizes of zero or less are turned away here, before the casts below would make a negative
    // side huge.
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        spdlog::warn("picture: {} bytes are not a picture the decoder reads; skipped", bytes.size());
        return std::nullopt;
    }
    // The pixel buffer must hold exactly four bytes per pixel: a 2 × 3 picture needs 24. The side
    // limit is tested first, and the product is formed in size_t so that it isn't computed in int.
    if (picture->width > kMaxPictureSide || picture->height > kMaxPictureSide ||
        picture->rgba.size() != static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4) {
        spdlog::warn("picture: {} × {} refused", picture->width, picture->height);
        return std::nullopt;
    }
    Sprite sprite;
    sprite.width = picture->width;
    sprite.height = picture->height;
    // Moves the pixels into the shared picture instead of copying them, so picture shouldn't be
    // read after this line; its size was taken above.
    sprite.texture = std::make_shared<const Picture>(std::move(*picture));
    return sprite;
}

}  // namespace gp
