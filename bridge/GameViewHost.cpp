#include "bridge/GameViewHost.h"

#include <spdlog/spdlog.h>

#include "app/Dismiss.h"
#include "app/QuitConfirmPanel.h"
#include "app/T.h"
#include "board/StarGameMainView.h"
#include "props/ExplainPanel.h"
#include "toolkit/DrawList.h"
#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
constexpr int kWeiXinPanel = 11;
constexpr int kExplainPanel = 12;

void AddHostEntries(tk::Node& gameView) { gameView.AddComponent<GameViewHost>(); }
}  // namespace

Feature HostEntriesFeature() { return {.name = "host entries", .buildGameScreen = AddHostEntries}; }

void GameViewHost::Awake() {
    RegisterMessage("onBackPressed", [this](const std::string& text) { onBackPressed(text); });
    RegisterMessage("onPause", [this](const std::string&) { onPause(); });
}

StarGameMainView* GameViewHost::View() { return GetNode().GetComponent<StarGameMainView>(); }

void GameViewHost::onBackPressed(const std::string&) {
    StarGameMainView* view = View();
    if (!view) return;
    if (T.panelManger == kWeiXinPanel) {
        if (view->closeWeiXinPanel) {
            view->closeWeiXinPanel();
        } else {
            spdlog::info("back key: the WeChat withdrawal panel is not there to close");
        }
    } else if (T.panelManger == kExplainPanel) {
        if (auto* panel = ExplainPanel::Instance.Get()) panel->ClosePanel();
    } else {
        BackToTheGameScreen();
    }
}

void GameViewHost::BackToTheGameScreen() {
    StarGameMainView* view = View();
    tk::Scene& scene = GetScene();
    tk::Node* canvas = GetNode().Parent();
    if (!view || !canvas) return;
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
        view->LoadPanel("QuitConfirmPanel");
    }
}

void GameViewHost::onPause() {
    StarGameMainView* view = View();
    if (!view || !T.OpenRedRainPanel) return;
    if (view->closeRedRainPanel) {
        view->closeRedRainPanel();
    } else {
        spdlog::info("pause: the red-packet rain panel is not there to close");
    }
}

}  // namespace gp
