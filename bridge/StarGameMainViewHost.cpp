// The game view's host entry points: the back key and the pause of the host application.
// What they close belongs to other panels, which hand their close operation to the view
// when they exist; until then the message is logged and does nothing. Any other panel is
// closed by the back key as the player would close it.
#include <spdlog/spdlog.h>

#include "app/Dismiss.h"
#include "app/QuitConfirmPanel.h"
#include "app/T.h"
#include "board/StarGameMainView.h"
#include "props/ExplainPanel.h"
#include "toolkit/DrawList.h"
#include "toolkit/Scene.h"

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
    } else {
        BackToTheGameScreen();
    }
}

// Without a panel that claims the key, it does what the player's finger would: it presses
// the close control of what is on top. A panel that cannot be closed yet (its close button
// still hidden) keeps the key; on the bare game screen the key offers to leave the game.
void StarGameMainView::BackToTheGameScreen() {
    tk::Scene& scene = GetScene();
    tk::Node* canvas = GetNode().Parent();
    if (!canvas) return;
    if (tk::Button* dismiss = ReachableDismissControl(scene, *canvas)) {
        dismiss->Press();
        return;
    }
    const tk::PickResult centre = tk::Pick(scene, {0, 0});
    for (const tk::Node* n = centre.target; n; n = n->Parent()) {
        if (n == &GetNode()) break;
        if (n->Parent() == canvas) {
            spdlog::info("back key: {} cannot be closed yet", n->Name());
            return;
        }
    }
    if (auto* confirm = QuitConfirmPanel::Instance.Get()) {
        confirm->OpenPanel();
    } else {
        LoadPanel("QuitConfirmPanel");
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
