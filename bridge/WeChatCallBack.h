// The WeChat login receiver (object "WeChatCallBack"). The host sends wxCallBack with
// "exit" on logout, or the login text "avatar address,nickname,coins".
//
// Login keeps the nickname in `wechatName` (not drawn: the receiver is outside the Canvas),
// keeps the coin count in HostFigures::player_Gold (app/HostFigures.h), stores the address
// and nickname, and runs the avatar sequence: fetch the picture (http(s) only, size-capped,
// decoded by the front end's decoder; it is not shown anywhere), wait 1.5 s, tell the host
// "openGame" and ask it for the task, risk and first-withdrawal figures (HostFigures too). A
// login text that is malformed changes nothing. The log never carries the address or the
// nickname. Two logins run two sequences side by side.
#pragma once

#include <optional>
#include <string>

#include "app/Instance.h"
#include "bridge/Picture.h"
#include "toolkit/Component.h"
#include "toolkit/Components.h"

namespace gp {

class WeChatCallBack : public tk::Component {
public:
    static inline InstanceOf<WeChatCallBack> Instance;
    static constexpr std::size_t kMaxAvatarBytes = 512 * 1024;
    static constexpr float kOpenGameDelay = 1.5f;
    static constexpr int kAvatarSide = 255;

    tk::Text* wechatName = nullptr;
    // The last avatar decoded.
    std::optional<Sprite> headSprite;

    void wxCallBack(const std::string& text);

protected:
    void Awake() override;

private:
    tk::Sequence LoadHead(std::string url);
};

tk::Node& BuildWeChatCallBack(tk::Node& root);

}  // namespace gp
