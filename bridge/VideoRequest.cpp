
#include <spdlog/spdlog.h>

#include "app/GameRoot.h"
#include "bridge/AdUtility.h"
#include "bridge/AndroidCallBack.h"
#include "bridge/VideoRequest.h"

namespace gp {

bool RequestRewardedVideo(int type, VideoCallbackFn callback) {
    if (auto* root = GameRoot::Instance.Get(); root && root->istest) {
        if (callback) callback("suss");
        return true;
    }
    auto* receiver = AndroidCallBack::Instance.Get();
    if (!receiver) {
        // Nothing could hear the answer: asking would only spend the player's video.
        spdlog::error("video of type {} not asked: no host receiver in the scene", type);
        return false;
    }
    receiver->InitActon(std::move(callback));
    AdUtility::playRewardedVideo(type);
    return true;
}

}  // namespace gp
