/*
 * Adds a ping counter to the game as one feature value: a panel template, an opener and a board
 * hook. Entering the board runs the opener, which shows the living panel again or loads one from
 * the template. Each host message raises the stored count, and the label is redrawn from that
 * stored value.
 */
#include "tests/game/assembly/PingFeature.h"

#include <string>

#include "app/Game.h"
#include "app/GameBoard.h"
#include "app/PanelLoader.h"
#include "app/UiBuild.h"
#include "platform/core/ResourceStore.h"
#include "toolkit/Design.h"

namespace gp::testing {

void PingPanel::Awake() {
    Instance = GetHandle<PingPanel>();
    RegisterMessage("onPing", [this](const std::string&) {
        plat::Set(Svc().prefs, kPingCount, plat::Get(Svc().prefs, kPingCount, 0) + 1);
        Show();
    });
    Show();
}

void PingPanel::Show() {
    // The builder sets count only after AddComponent returns, so a Show that runs before then has
    // to skip the label.
    if (count) count->text = std::to_string(plat::Get(Svc().prefs, kPingCount, 0));
}

namespace {
tk::Node& BuildPingPanel(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "PingPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    auto& panel = root.AddComponent<PingPanel>();
    panel.count = &ui::Label(root, "count", "0", {0, 0}, 60, tk::Color::White(), {400, 100});
    return root;
}

void OpenPingPanel(int) {
    // Reuses a living panel, so opening twice does not load a second one.
    if (auto* panel = PingPanel::Instance.Get()) {
        panel->GetNode().SetActive(true);
        return;
    }
    LoadGamePanel("PingPanel");
}

void RegisterPingTemplates(plat::ResourceStore& resources) { resources.RegisterTemplate("Panel/PingPanel", BuildPingPanel); }

void BuildPingGameScreen(tk::Node& gameView) {
    if (auto* board = BoardOf(gameView)) board->hooks.entered.Add([] { RunOpener("PingPanel"); });
}

constexpr Opener kPingOpeners[] = {{"PingPanel", OpenPingPanel}};
}  // namespace

Feature PingFeature() {
    return {.name = "ping",
            .registerTemplates = RegisterPingTemplates,
            .buildGameScreen = BuildPingGameScreen,
            .openers = kPingOpeners};
}

}  // namespace gp::testing
