#include "bridge/GameViewHost.h"

#include <spdlog/spdlog.h>

#include "app/Dismiss.h"
#include "app/HostFigures.h"
#include "app/PanelLoader.h"
#include "app/QuitConfirmPanel.h"
#include "bridge/AdUtility.h"
#include "toolkit/DrawList.h"
#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
void AddHostEntries(tk::Node& gameView) { gameView.AddComponent<GameViewHost>(); }
}  // namespace

Feature HostEntriesFeature() { return {.name = "host entries", .buildGameScreen = AddHostEntries}; }

void GameViewHost::Awake() {
    Instance = GetHandle<GameViewHost>();
    RegisterMessage("onBackPressed", [this](const std::string& text) { onBackPressed(text); });
    RegisterMessage("onPause", [this](const std::string&) { onPause(); });
}

void GameViewHost::Start() {
    if (tk::Text* gold = HostFigures::GoldText()) gold->text = std::to_string(AdUtility::GetCoin());
}

void GameViewHost::onBackPressed(const std::string&) {
    for (const auto& claim : backKeyClaims_) {
        if (claim()) return;
    }
    BackToTheGameScreen();
}

void GameViewHost::BackToTheGameScreen() {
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
    // On the bare game screen the back key asks before leaving rather than leaving at once:
    // a deliberate change, a stray press must not end the game.
    if (auto* confirm = QuitConfirmPanel::Instance.Get()) {
        confirm->OpenPanel();
    } else {
        // Beside the game view, as its own panel loader makes panels.
        MakePanel(*canvas, "QuitConfirmPanel");
    }
}

void GameViewHost::onPause() {
    bool closed = false;
    for (const auto& claim : pauseClaims_) closed = claim() || closed;
    if (!closed) spdlog::info("pause: nothing open closes on a pause");
}

}  // namespace gp
