#include "bridge/ViewVideoGate.h"

#include <spdlog/spdlog.h>

#include "app/Toast.h"
#include "bridge/AdUtility.h"
#include "bridge/AndroidCallBack.h"
#include "toolkit/Component.h"

namespace gp {

void ViewVideoGate::Press(const std::string& objectName, const std::function<void()>& notReadyTip) {
    if (!isthreeOk) {
        if (notReadyTip) notReadyTip();
    } else {
        if (AdUtility::ShowVideo(objectName)) pending = true;
    }
    isthreeOk = false;
}

void ViewVideoGate::Update(float dt) {
    if (isthreeOk) return;
    times += dt;
    if (times >= kGuardSeconds) {
        isthreeOk = true;
        times = 0;
    }
}

void ViewVideoGate::Update(float dt, tk::Component& owner) {
    Update(dt);
    if (!isthreeOk) owner.WakeIn(kGuardSeconds - times);
}

ViewVideoGate::Outcome ViewVideoGate::OnStatus(const std::string& status, bool resetNoAdOnSuccess) {
    bool known = status == "suss" || status == "false" || status == "no ad";
    if (known && !pending) {
        spdlog::warn("video answer '{}' with no video asked for: ignored", status);
        return Outcome::Ignored;
    }
    // Deliberately stricter than a gate that only waits for "suss": any answer ends the request,
    // so a "false" spends it (a late "suss" for it grants nothing) and a second "suss" for one
    // request grants once.
    if (known) pending = false;
    if (status == "suss") {
        if (resetNoAdOnSuccess) addnoAD = 0;
        ReportVideoWatched();
        return Outcome::Granted;
    }
    if (status == "false") {
        addnoAD = 0;
        ShowToast("奖励领取失败");
        return Outcome::Failed;
    }
    if (status == "no ad") {
        ++addnoAD;
        if (addnoAD <= kNoAdTips) ShowToast("广告拉取失败");
        return Outcome::NoAd;
    }
    return Outcome::Ignored;
}

}  // namespace gp
