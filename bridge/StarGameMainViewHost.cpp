// The game view's host entry points: the back key and the pause of the host application.
// What they close belongs to other panels, which hand their close operation to the view
// when they exist; until then the message is logged and does nothing.
#include <spdlog/spdlog.h>

#include "app/T.h"
#include "board/StarGameMainView.h"
#include "props/ExplainPanel.h"

namespace gp {

namespace {
constexpr int kWeiXinPanel = 11;
constexpr int kExplainPanel = 12;
}  // namespace

void StarGameMainView::RegisterHostEntries() {
    RegisterMessage("onBackPressed", [this](const std::string& text) { onBackPressed(text); });
    RegisterMessage("onPause", [this](const std::string&) { onPause(); });
}

void StarGameMainView::onBackPressed(const std::string&) {
    if (T.panelManger == kWeiXinPanel) {
        if (closeWeiXinPanel) {
            closeWeiXinPanel();
        } else {
            spdlog::info("back key: the WeChat withdrawal panel is not there to close");
        }
    } else if (T.panelManger == kExplainPanel) {
        if (auto* panel = ExplainPanel::Instance.Get()) panel->ClosePanel();
    }
}

void StarGameMainView::onPause() {
    if (!T.OpenRedRainPanel) return;
    if (closeRedRainPanel) {
        closeRedRainPanel();
    } else {
        spdlog::info("pause: the red-packet rain panel is not there to close");
    }
}

}  // namespace gp
