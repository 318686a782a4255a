// The rewarded-video request the panels of every folder use: hand a one-shot completion callback
// to the host receiver and ask the host for a video of a type.
//
// With the scene's test switch (GameRoot.istest) on, the callback runs at once with "suss"
// and the host is not asked. Otherwise the callback goes to AndroidCallBack.InitActon, which
// runs it on the host's success message, and "playRewardedVideo" is sent with the type. A
// later request replaces a pending one. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace gp {

using VideoCallbackFn = std::function<void(const std::string&)>;

// True when the video was asked for (or, in test mode, answered at once).
bool RequestRewardedVideo(int type, VideoCallbackFn callback);

}  // namespace gp
