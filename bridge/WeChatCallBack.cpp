/*
 * Turns one text message from the host into either a logout or a login. A logout empties the
 * stored address and nickname; a login stores the new ones along with the nickname label and the
 * coins, and leaves the slower work, the picture and the host queries, to a sequence. The sequence
 * goes on after the message call has returned.
 */
#include "bridge/WeChatCallBack.h"

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/HostFigures.h"
#include "bridge/AdUtility.h"
#include "bridge/BridgeKeys.h"
#include "bridge/HostPayloads.h"
#include "bridge/HostText.h"
#include "bridge/WebFetch.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Node.h"

namespace gp {

void WeChatCallBack::Awake() {
    Instance = GetHandle<WeChatCallBack>();
    RegisterMessage("wxCallBack", [this](const std::string& text) { wxCallBack(text); });
}

void WeChatCallBack::wxCallBack(const std::string& text) {
    auto& prefs = Svc().prefs;
    if (text == "exit") {
        AdUtility::DestroyCardAd();
        AdUtility::LogoutWX();
        plat::Set(prefs, kUserWeChatKey, "");
        plat::Set(prefs, kUserNameKey, "");
        spdlog::info("wechat: logged out");
        return;
    }
    std::optional<LoginPayload> login = ParseLoginPayload(text);
    if (!login) return;
    spdlog::info("wechat: logged in");
    StartSequence(LoadHead(login->avatarUrl));
    if (wechatName) wechatName->text = "微信名：" + EscapeMarkup(login->nickname);
    HostFigures::player_Gold = login->coins;
    plat::Set(prefs, kUserWeChatKey, login->avatarUrl);
    plat::Set(prefs, kUserNameKey, login->nickname);
}

// The address is taken by value so that the sequence holds its own copy: the caller's `login` is
// gone when the later steps run.
tk::Sequence WeChatCallBack::LoadHead(std::string url) {
    if (plat::IsWebUrl(url)) {
        plat::WebResult result;
        co_await AwaitWeb(url, GameWebOptions(kMaxAvatarBytes), result);
        if (result.ok) {
            // A body that does not decode leaves the earlier headSprite in place.
            if (auto sprite = AdUtility::GetSprite(result.body, kAvatarSide, kAvatarSide)) headSprite = std::move(sprite);
        } else {
            // The error text may name the address, which is the player's.
            spdlog::info("wechat: the avatar could not be fetched (status {})", result.status);
        }
    } else {
        spdlog::info("wechat: the avatar address is not http(s); not fetched");
    }
    // Reached on each path, whether the picture was fetched, failed or was not asked for, so a bad
    // address does not hold up openGame. The wait counts from the end of the fetch, not from the
    // login.
    co_await tk::Wait(kOpenGameDelay);
    AdUtility::OpenGame();
    HostFigures::oneHbNoGet = AdUtility::IsGainReward("11", "1");
    HostFigures::twoHbNoGet = AdUtility::IsGainReward("11", "2");
    HostFigures::isLow = AdUtility::IsLow();
    HostFigures::videoCount = AdUtility::GetFirstTxVideoCount();
}

tk::Node& BuildWeChatCallBack(tk::Node& root) {
    tk::Node& object = root.AddChild("WeChatCallBack");
    auto& receiver = object.AddComponent<WeChatCallBack>();
    // The receiver sits outside the Canvas, where a text would be drawn in world units (a
    // glyph hundreds of pixels high across the board); the name is kept, not drawn.
    tk::Node& name = object.AddChild("wechatName");
    receiver.wechatName = &name.AddComponent<tk::Text>();
    name.SetActive(false);
    return object;
}

}  // namespace gp
