/*
 * Builds and runs the quit prompt, with one button to stay and one to leave. BuildQuitConfirmPanel
 * adds the component first and sets its button pointers afterwards, while Awake attaches the
 * listeners, so the buttons work only if Awake runs once the builder has set them. Closing just
 * deactivates the panel, so the same object can be opened again with its listeners in place.
 */
#include "app/QuitConfirmPanel.h"

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/Layers.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "toolkit/Design.h"

namespace gp {

void QuitConfirmPanel::Awake() {
    Instance = GetHandle<QuitConfirmPanel>();
    if (closeBtn) closeBtn->AddListener([this] {
        T.ButtonSound();
        ClosePanel();
    });
    if (QuitGame) QuitGame->AddListener([this] {
        T.ButtonSound();
        // Closed before the host is asked, so the prompt is gone even when no quitApplication is
        // set or when it returns and the game goes on.
        ClosePanel();
        // Everything is stored as it happens: leaving needs no saving step.
        if (const auto& quit = Game::Current().Options().quitApplication) {
            quit();
        } else {
            spdlog::info("leaving the game is up to the host here");
        }
    });
}

void QuitConfirmPanel::OpenPanel() { GetNode().SetActive(true); }
void QuitConfirmPanel::ClosePanel() { GetNode().SetActive(false); }

tk::Node& BuildQuitConfirmPanel(tk::Node& parent) {
    const tk::Color titleColor = tk::Color::Rgb(255, 236, 170);
    const tk::Color titleOutline = tk::Color::Rgb(150, 60, 20);
    tk::Node& root = ui::Empty(parent, "QuitConfirmPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    // With a Canvas of its own at kPanelLayer, the panel keeps this sorting if it passes through
    // KeepAboveTheBoard, which then adds only the raise rule.
    auto& layer = root.AddComponent<tk::Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = kPanelLayer;
    auto& panel = root.AddComponent<QuitConfirmPanel>();
    ui::Dimmer(root);
    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 60}, {780, 560});
    // The body catches presses, so one that lands between the buttons stops here.
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 240}, {640, 160});
    ui::Outlined(ui::Label(body, "title", "提示", {0, 250}, 68, titleColor, {500, 100}), titleOutline, 5).bold = true;
    ui::Label(body, "txt", "确定要退出游戏吗？", {0, 60}, 50, tk::Color::Rgb(110, 60, 30), {680, 90});
    panel.closeBtn = &ui::Button(body, "closeBtn", "ui/button_green", {-170, -150}, {300, 120}, "继续游戏", 46);
    panel.QuitGame = &ui::Button(body, "QuitGame", "ui/button_gray", {170, -150}, {300, 120}, "退出", 46);
    return root;
}

}  // namespace gp
